#pragma once

#include <AradTcam.h>
#include <AradUdfTypes.h>

#include <Kiv/KivType.h>
#include <Kiv/NboAttrLog/Out.h>

#include <random>
#include <string>
#include <vector>

namespace Support {

using namespace Hardware::Mirl::AradTcam;

// The same numbers from the same seed, on every machine.
class Random {
 public:
  explicit Random(U32 seed) : engine_(seed) {}
  U32 next() { return static_cast<U32>(engine_()); }
  U32 below(U32 bound) { return next() % bound; }
  bool oneIn(U32 odds) { return below(odds) == 0; }

 private:
  std::mt19937 engine_;
};

// One entity of each replicated type.
struct Scene {
  Kiv::Ptr<TcamDbInfo> db = tcamDbInfoFactory("db", dbMpls);
  Kiv::Ptr<TcamDbStatusDir> dbs = tcamDbStatusDirFactory("dbs");
  Kiv::Ptr<TcamQualifierConfig> config = new TcamQualifierConfig("config", qualifierSignal, 1, 2, 3, 4);
  Kiv::Ptr<TcamQualifierStatus> qualifier = new TcamQualifierStatus("qualifier", 7, true, 16);
  Kiv::Ptr<TcamQualifierStatusDir> qualifiers = tcamQualifierStatusDirFactory("qualifiers");
  Kiv::Ptr<TcamRequestDir> requests = tcamRequestDirFactory("requests");
  Kiv::Ptr<GrantStatus> grants = grantStatusFactory("grants");
  Kiv::Ptr<PmfInstruction> instruction =
      pmfInstructionFactory("instruction", Fennic::Fapmask(5), PmfInstruction::instruction32b, {dbMpls, fid}, {}, 9);
  Kiv::Ptr<PmfInstructionConfig> instructions = pmfInstructionConfigFactory("instructions");
  Kiv::Ptr<UdfConfigDir> udfs = udfConfigDirFactory("udfs");

  std::vector<Kiv::Ptr<Kiv::Entity>> entities() const {
    return {db, dbs, config, qualifier, qualifiers, requests, grants, instruction, instructions, udfs};
  }

  // Makes one change, of any kind. No name or text gets much longer than `maxText`.
  void change(Random&, U32 maxText) const;
};

// The child that both ends of a directory's link announce at once, in a crossing: dbMpls in "dbs", "x" in
// "qualifiers" and "instructions". No change of Scene::change() touches it.
struct Crossed {
  enum Way { is, notified, attached };
  static constexpr char const* directories[] = {"dbs", "qualifiers", "instructions"};

  // Makes the child in `directory` and announces it; `fills` writes to it before it is announced. An attached child
  // is announced on `out`.
  static void announce(Kiv::Ptr<Kiv::Entity> const& directory, Way, bool fills, bool otherArguments,
                       Kiv::Ptr<Kiv::NboAttrLog::Out> const& out = nullptr);
  static Kiv::Ptr<Kiv::Entity> child(Kiv::Entity& directory);
  static void remove(Kiv::Entity& directory);
  // The writes that come later, numbered 1 and 2. False if the child has nothing that changes.
  static bool change(Kiv::Entity& child, int which);
  // Whether a child can be made with other arguments, and whether it can be written to.
  static bool hasArguments(Kiv::Entity const& directory);
  static bool canFill(Kiv::Entity const& directory);
};

// Everything that travels of an entity and its children, a line for each value.
std::string describe(Kiv::Ptr<Kiv::Entity> const&);

}  // namespace Support

/*
 * Keeps the instruction size reserved for each PmfCe, in a collection that attribute logs can
 * replicate. Changes go through the directory's mutators, which announce the key to the watchers,
 * log adapters first. A member's key and size are set when it is made, so another size takes a
 * udfDel() followed by a new udfIs().
 */
#pragma once

#include <AradTcam/PmfInstruction.h>
#include <MirlTcam/Replicated.h>

namespace Hardware::Mirl::AradTcam {

// The instruction size reserved for one user-defined field.
class KIV_EXPORT UdfConfig : public Kiv::PtrInterface {
 public:
  UdfConfig(PmfCe const& ce, PmfInstruction::Size size) : ce_(ce), size_(size) {}

  PmfCe ce() const { return ce_; }
  PmfInstruction::Size size() const { return size_; }

  // Local to the process: a change is neither announced nor replicated.
  bool free() const { return free_; }
  void freeIs(bool value) { free_ = value; }

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<UdfConfig>;

  // The map finds the member by this key, so there is no public setter: changing it in place would
  // leave the member filed under the old key.
  PmfCe ce_;
  PmfInstruction::Size size_;
  // A member that is deleted and made again starts out free, whatever its predecessor held.
  bool free_ = true;
};

KIV_EXPORT Kiv::Ptr<UdfConfig> udfConfigFactory(PmfCe const& ce, PmfInstruction::Size size);

// The user-defined fields of all databases.
class KIV_EXPORT UdfConfigDir : public Model::Replicated<UdfConfigDir> {
 public:
  class KivNboAttrLogSa;
  class NotifieeConst;
  using Notifiee = Model::Notifiee<UdfConfigDir>;
  using UdfMap = Kiv::HashMap<UdfConfig, PmfCe, UdfConfig>;

  explicit UdfConfigDir(Kiv::Name name) : Replicated(std::move(name)) {}
  ~UdfConfigDir() override;

  Kiv::Ptr<UdfConfig> udf(PmfCe const&) const;
  Kiv::Ptr<UdfConfig> udfIs(PmfCe const& ce, PmfInstruction::Size size);
  // Watchers, and with them the log adapters, do not hear of a member inserted this way until
  // udfNotify() is called for its key.
  Kiv::Ptr<UdfConfig> newUdf(PmfCe const& ce, PmfInstruction::Size size);
  Kiv::Ptr<UdfConfig> udfDel(PmfCe const&);
  Kiv::Ptr<UdfConfig> udfDel(UdfMap::Iterator&);
  void udfDelAll();
  void udfNotify(PmfCe const&);
  UdfMap const& udfMap() const { return udf_; }

  Kiv::String8 attributeString(Kiv::AttributeId) const override;

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<UdfConfigDir>;

  UdfMap udf_;
};

class KIV_EXPORT UdfConfigDir::NotifieeConst : public Model::WatcherOf<UdfConfigDir> {
 public:
  virtual void onUdf(PmfCe const&);
  virtual void onUdfkivImmediate() {}
  // Overriding just one of the two onUdf() overloads hides the other from name lookup in the
  // subclass.
  virtual void onUdf();
};

KIV_EXPORT Kiv::Ptr<UdfConfigDir> udfConfigDirFactory(Kiv::Name name);

}  // namespace Hardware::Mirl::AradTcam

/*
 * Changes a test's entities at random, and turns entities into text so that they can be compared.
 * Scene::change() picks an entity and passes it with a Dice to one of the change functions; all
 * draws come from the one Random, so their order decides what happens. describe() and put() call
 * each other to go down through collections and children. The Crossed functions take a directory
 * of one of three kinds and make, announce, change or remove a single child in it, under a fixed
 * key.
 */
#include "support/Scene.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace Support {
namespace {

using Hardware::Mirl::FapId;
namespace Kbp = Hardware::Kbp;

// Draws arguments. They stand in braces wherever there are several, so that they are drawn in order.
struct Dice {
  Random& random;
  // Limits the texts and the dots in names, even where a caller of text() asks for more.
  U32 maxText;

  template <class T>
  T any(U32 bound) const {
    return static_cast<T>(random.below(bound));
  }
  U8 byte(U32 bound = 256) const { return any<U8>(bound); }
  bool flag() const { return random.oneIn(2); }
  bool removes() const { return random.oneIn(4); }
  Database db() const { return any<Database>(66); }
  TcamQualifier qualifier() const { return any<TcamQualifier>(176); }
  TcamAction action() const { return any<TcamAction>(54); }
  PmfInstruction::Size size() const { return any<PmfInstruction::Size>(2); }
  TcamReqKey key() const { return {any<FapId>(20), db()}; }

  Kiv::String8 text(U32 bound) const {
    std::string bytes(random.below(std::min(bound, maxText)), '\0');
    // One draw fills the text, however long it is. 251 shares no factor with a power of two, so a
    // text shifted by such a size does not look the same.
    U32 next = random.next();
    for (char& c : bytes) c = static_cast<char>(next++ % 251);
    return Kiv::String8(bytes);
  }

  // Some are long, so that few children fill a buffer.
  Kiv::Name name() const {
    U32 const n = random.below(60);
    // The number decides the whole name, so later draws meet the same children again. With maxText
    // at 5000, 9 gives "9" and 3000 dots, while 10 gives just "10".
    return Kiv::Name(std::to_string(n) + std::string(n % 3 == 0 ? std::min(maxText, 3000U) : 0, '.'));
  }
};

void changeDb(TcamDbInfo& info, Dice const& dice) {
  // 14 and 15 both fall to the default, so qualifiers are set twice as often as anything else is
  // changed.
  switch (dice.any<U32>(16)) {
    case 0:
      return info.storageIs(dice.any<DbStorage>(4));  // one more than has a name
    case 1:
      return info.profileIndexIs(dice.byte(49));
    case 2:
      return info.andBitsIs(dice.any<U4>(16));
    case 3:
      return info.orBitsIs(dice.any<U4>(16));
    case 4:
      return info.keySizeIs(dice.any<DbKeySize>(4));
    case 5:
      return info.reservedBankIs(dice.any<U16>(65536));
    case 6:
      return info.ownerBitsIs(dice.any<OwnerBits>(4));
    case 7:
      return info.primaryDbIs(dice.db());
    case 8:
      return info.kbpKpuIs(dice.any<Kbp::Kpu>(5));
    case 9:
      return info.dbKeyInfoIs({dice.db(), dice.byte(8), dice.byte(2), 'B'});
    case 10:
      return void(info.dbKeyInfoDel(dice.byte(8)));
    case 11:
      return void(info.qualifierDel(dice.qualifier()));
    case 12:
      return void(info.actionDel(dice.action()));
    case 13: {
      // Drawn in a statement of its own, because the order between two arguments of a call is not
      // fixed, only the order inside braces. Otherwise the same Random could lead to other
      // changes.
      TcamAction const key = dice.action();
      return info.actionIs(key, {dice.byte(), dice.byte(), dice.flag(), dice.flag()});
    }
    default: {
      TcamQualifier const key = dice.qualifier();
      return info.qualifierIs(key, {dice.flag(), dice.byte(), 2, 3, 4, dice.byte()});
    }
  }
}

void changeDbs(TcamDbStatusDir& dir, Dice const& dice) {
  if (dice.random.oneIn(100)) return dir.pmfProfileIs(dice.text(dice.flag() ? 3 : 150'000));
  if (dice.random.oneIn(4)) {
    TcamAction const key = dice.action();
    return dice.removes() ? void(dir.femInfoDel(key)) : dir.femInfoIs(key, dice.byte(17));
  }
  // Only 12 of the 66 databases, so that the same children are met often.
  auto const db = dice.any<Database>(12);
  if (dice.random.oneIn(20)) return void(dir.dbInfoDel(db));
  if (dice.random.oneIn(50)) return dir.dbInfoNotify(db);
  if (dice.random.oneIn(50)) {
    // Whichever call the child comes from, it gets its action before the notification.
    auto const child = dice.flag() ? dir.dbInfoIs(db) : dir.newDbInfo(db);
    child->newAction(dice.action(), {1, 2, true, false});
    return dir.dbInfoNotify(db);
  }
  changeDb(*dir.dbInfoIs(db), dice);
}

// A member that exists may be removed and made again, with the same arguments or with others.

void changeQualifiers(TcamQualifierStatusDir& dir, Dice const& dice) {
  Kiv::Name const name = dice.name();
  // The two draws are separate: of sixteen names, on average one is removed and stays away, three
  // are removed and made again, and three are left as they were.
  if (dice.removes()) dir.qualifierStatusDel(name);
  if (dice.removes()) return;
  // An existing child is used as it is; arguments are drawn only when one has to be made.
  auto const child =
      dir.qualifierStatus(name) ? dir.qualifierStatus(name) : dir.qualifierStatusIs(name, dice.byte(2), true, 8);
  if (dice.flag()) child->udfQualifierTypeIs(dice.qualifier());
}

void changeInstructions(PmfInstructionConfig& config, Dice const& dice) {
  Kiv::Name const name = dice.name();
  // Tried every time, so an instruction is replaced and not changed in place; one time in four it
  // is not made again.
  config.instructionDel(name);
  if (dice.removes()) return;
  config.instructionIs(name, Fennic::Fapmask(U64{1} << 40), dice.size(), {dbMpls, fid},
                       {PmfInstructionValue::fwd, -3, 16, true}, 1);
}

void changeUdfs(UdfConfigDir& dir, Dice const& dice) {
  PmfCe const ce{dice.any<Database>(4), dice.qualifier()};
  dir.udfDel(ce);
  if (!dice.removes()) dir.udfIs(ce, dice.size());
}

void changeRequests(TcamRequestDir& dir, Dice const& dice) {
  if (dice.random.oneIn(2000)) return dir.requestDelAll();
  if (dice.random.oneIn(30)) return dir.tcamKeyVersionIs(dice.any<VaqTcam::TcamKeyVersion>(9));
  if (dice.removes()) return void(dir.requestDel(dice.key()));
  dir.requestIs({dice.key(), dice.random.next(), dice.byte(), 1, dice.any<Kbp::TcamBankMap>(9), 2, {}, 3, {}});
}

void changeGrants(GrantStatus& status, Dice const& dice) {
  if (dice.random.oneIn(4)) {
    auto const bank = dice.any<Kbp::TcamBank>(33);
    return dice.removes() ? void(status.udaInfoDel(bank))
                          : status.udaInfoIs({dice.db(), 1, bank, dice.any<Kbp::UdaBank>(249)});
  }
  if (dice.removes()) return void(status.grantDel(dice.key()));
  status.grantIs(
      {dice.key(), dice.random.next(), dice.text(dice.random.oneIn(500) ? 100'000 : 200), hwError, 1, {}, {}, {}});
}

template <class T>
void put(std::ostream& text, Kiv::Ptr<T> const& member) {
  // A UdfConfig is counted but is no entity, so describe() cannot take it.
  if constexpr (std::is_same_v<T, UdfConfig>) {
    text << member->size() << '\n';
  } else {
    text << describe(member);
  }
}

void put(std::ostream& text, auto const& value) {
  // A collection is recognized by its changeCount(). Without the closing line, the last entry of
  // one collection could not be told from the first of the next.
  if constexpr (requires { value.changeCount(); }) {
    for (auto const& entry : value) {
      put(text, entry.key());
      put(text, entry.value());
    }
    text << "end\n";
  } else {
    using Kiv::valueToStrep;
    // Called unqualified, so that overloads in the value's own namespace are found as well as
    // those of Kiv.
    text << valueToStrep(value) << '\n';
  }
}

// The text form of a megabyte takes long, and would drown a difference.
U32 digest(Kiv::String8 const& text) { return text.hash() ^ static_cast<U32>(text.size()); }

}  // namespace

void Scene::change(Random& random, U32 maxText) const {
  Dice const dice{random, maxText};
  // Requests and grants have two numbers each and the databases three, 9 to 11; the other five
  // have one.
  switch (random.below(12)) {
    case 0:
      return changeDb(*db, dice);
    case 1:
      return qualifier->udfQualifierTypeIs(dice.qualifier());
    case 2:
      return changeQualifiers(*qualifiers, dice);
    case 3:
      return changeInstructions(*instructions, dice);
    case 4:
      return changeUdfs(*udfs, dice);
    case 5:
    case 6:
      return changeRequests(*requests, dice);
    case 7:
    case 8:
      return changeGrants(*grants, dice);
    default:
      return changeDbs(*dbs, dice);
  }
}

namespace {

// A database takes nothing beyond its key, so otherArguments matters only to the other two kinds:
// id 2 or 1, and program 8 or 9.
Kiv::Ptr<Kiv::Entity> make(Kiv::Entity& directory, bool silently, bool otherArguments) {
  if (auto* const dbs = dynamic_cast<TcamDbStatusDir*>(&directory)) {
    return silently ? dbs->newDbInfo(dbMpls) : dbs->dbInfoIs(dbMpls);
  }
  if (auto* const qualifiers = dynamic_cast<TcamQualifierStatusDir*>(&directory)) {
    U32 const id = otherArguments ? 2 : 1;
    return silently ? qualifiers->newQualifierStatus("x", id, true, 8)
                    : qualifiers->qualifierStatusIs("x", id, true, 8);
  }
  auto& instructions = dynamic_cast<PmfInstructionConfig&>(directory);
  auto const add = silently ? &PmfInstructionConfig::newInstruction : &PmfInstructionConfig::instructionIs;
  return (instructions.*add)("x", Fennic::Fapmask(5), PmfInstruction::instruction32b, {dbMpls, fid}, {},
                             otherArguments ? 8 : 9);
}

// Gives the attribute name by which announce() looks up the collection; whatever is not one of the
// first two counts as instructions.
char const* collectionOf(Kiv::Entity const& directory) {
  if (dynamic_cast<TcamDbStatusDir const*>(&directory)) return "dbInfo";
  if (dynamic_cast<TcamQualifierStatusDir const*>(&directory)) return "qualifierStatus";
  return "instruction";
}

}  // namespace

void Crossed::announce(Kiv::Ptr<Kiv::Entity> const& directory, Way way, bool fills, bool otherArguments,
                       Kiv::Ptr<Kiv::NboAttrLog::Out> const& out) {
  // Only with "is" does the child come from an Is call. With the other ways it is filled first and
  // passed on further down, so its content is there by then.
  Kiv::Ptr<Kiv::Entity> const made = make(*directory, way != is, otherArguments);
  if (fills) change(*made, 0);
  if (way == notified) {
    if (auto* const dbs = dynamic_cast<TcamDbStatusDir*>(directory.get())) dbs->dbInfoNotify(dbMpls);
    if (auto* const qualifiers = dynamic_cast<TcamQualifierStatusDir*>(directory.get())) {
      qualifiers->qualifierStatusNotify("x");
    }
    if (auto* const instructions = dynamic_cast<PmfInstructionConfig*>(directory.get())) {
      instructions->instructionNotify("x");
    }
  }
  if (way == attached) {
    Kiv::KivType* const type = directory->fwkType();
    // Hands the type object the attribute, the child and the log directly; no other way uses out.
    type->childAttrLogIs(type->type_Attr()->attr(collectionOf(*directory)), made, out);
  }
}

Kiv::Ptr<Kiv::Entity> Crossed::child(Kiv::Entity& directory) {
  if (auto* const dbs = dynamic_cast<TcamDbStatusDir*>(&directory)) return dbs->dbInfo(dbMpls);
  if (auto* const qualifiers = dynamic_cast<TcamQualifierStatusDir*>(&directory))
    return qualifiers->qualifierStatus("x");
  return dynamic_cast<PmfInstructionConfig&>(directory).instruction("x");
}

// Casts pointers only, so a directory of another kind is left alone, where child() would raise
// std::bad_cast.
void Crossed::remove(Kiv::Entity& directory) {
  if (auto* const dbs = dynamic_cast<TcamDbStatusDir*>(&directory)) dbs->dbInfoDel(dbMpls);
  if (auto* const qualifiers = dynamic_cast<TcamQualifierStatusDir*>(&directory)) qualifiers->qualifierStatusDel("x");
  if (auto* const instructions = dynamic_cast<PmfInstructionConfig*>(&directory)) instructions->instructionDel("x");
}

// Tells whether there was anything to change, which is false for an instruction. For a database, 0
// sets bank 7 and a qualifier that starts with false, 1 only turns that into true, and 2 only sets
// bank 9.
bool Crossed::change(Kiv::Entity& child, int which) {
  if (auto* const info = dynamic_cast<TcamDbInfo*>(&child)) {
    // Filling sets both; the source rewrites the qualifier later, and the mirror the bank.
    if (which != 1) info->reservedBankIs(which == 0 ? 7 : 9);
    if (which != 2) info->qualifierIs(fid, {which == 1, 1, 2, 3, 4, 5});
    return true;
  }
  auto* const status = dynamic_cast<TcamQualifierStatus*>(&child);
  // at() raises std::out_of_range if which is not 0, 1 or 2.
  if (status) status->udfQualifierTypeIs(std::array{fid, vlan_id, vlan_tag_id}.at(static_cast<std::size_t>(which)));
  return status;
}

bool Crossed::hasArguments(Kiv::Entity const& directory) { return !dynamic_cast<TcamDbStatusDir const*>(&directory); }

bool Crossed::canFill(Kiv::Entity const& directory) { return !dynamic_cast<PmfInstructionConfig const*>(&directory); }

// Null has a text of its own. A type without a branch below gives only its name, so a new
// attribute has to be added here before a comparison can notice it.
std::string describe(Kiv::Ptr<Kiv::Entity> const& entity) {
  if (!entity) return "no entity";
  std::ostringstream text;
  // The fold over the comma writes the values from left to right, which keeps the lines in the
  // order given.
  auto const all = [&](auto const&... values) { (put(text, values), ...); };
  text << entity->name() << '\n';
  if (auto const e = Kiv::dynamicCast<TcamDbInfo>(entity)) {
    all(e->db(), e->storage(), e->profileIndex(), e->dbKeyInfoMap(), e->andBits(), e->orBits(), e->keySize(),
        e->reservedBank(), e->ownerBits(), e->primaryDb(), e->qualifierMap(), e->actionMap(), e->kbpKpu());
  }
  if (auto const e = Kiv::dynamicCast<TcamDbStatusDir>(entity))
    all(e->dbInfoMap(), e->femInfoMap(), digest(e->pmfProfile()));
  if (auto const e = Kiv::dynamicCast<TcamQualifierConfig>(entity)) {
    all(e->qualifierType(), e->offsetBase(), e->offset(), e->length(), e->qualifierFlags());
  }
  if (auto const e = Kiv::dynamicCast<TcamQualifierStatus>(entity)) {
    all(e->qualifierId(), e->isUdf(), e->udfQualifierType(), e->qualifierSize());
  }
  if (auto const e = Kiv::dynamicCast<TcamQualifierStatusDir>(entity)) all(e->qualifierStatusMap());
  if (auto const e = Kiv::dynamicCast<TcamRequestDir>(entity)) all(e->requestMap(), e->tcamKeyVersion());
  if (auto const e = Kiv::dynamicCast<GrantStatus>(entity)) all(e->grantMap(), e->udaInfoMap());
  if (auto const e = Kiv::dynamicCast<PmfInstruction>(entity))
    all(e->fapSet(), e->size(), e->ce(), e->value(), e->program());
  if (auto const e = Kiv::dynamicCast<PmfInstructionConfig>(entity)) all(e->instructionMap());
  if (auto const e = Kiv::dynamicCast<UdfConfigDir>(entity)) all(e->udfMap());
  return text.str();
}

}  // namespace Support

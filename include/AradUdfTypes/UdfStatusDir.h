/*
 * Records for each UdfKey the instruction and qualifier that serve it, with a count that the
 * field's users keep. The directory owns the map of entries, while the count is changed on the
 * entry itself. Reaching zero removes nothing: counterDec() just subtracts, and taking the entry
 * out needs a separate udfStatusDel().
 */
#pragma once

#include <AradTcam/PmfValues.h>
#include <AradUdfTypes/UdfKey.h>
#include <MirlTcam/Entity.h>

namespace Hardware::Mirl::AradTcam {

// The instruction that extracts one user-defined field, and the qualifier that carries it.
class KIV_EXPORT UdfStatus : public Kiv::PtrInterface {
 public:
  UdfStatus(UdfKey const& key, PmfInstructionValue const& instructValue, TcamQualifier qualId)
      : key_(key), instructValue_(instructValue), qualId_(qualId) {}

  UdfKey key() const { return key_; }
  PmfInstructionValue instructValue() const { return instructValue_; }
  TcamQualifier qualId() const { return qualId_; }

  // For the users of the field; wraps modulo 2^32.
  U32 counter() const { return counter_; }
  // Overwrites the count, including what other users have added; counterInc() and counterDec()
  // adjust it by one user's share.
  void counterIs(U32 value) { counter_ = value; }
  U32 counterInc(U32 amount) { return counter_ += amount; }
  // Returns the new value, so a caller can see at once that it was the last user. Taking 1 from 0
  // gives 4294967295, so each decrement needs an earlier increment.
  U32 counterDec(U32 amount) { return counter_ -= amount; }

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<UdfStatus>;

  UdfKey key_;
  PmfInstructionValue instructValue_;
  TcamQualifier qualId_;
  // Making an entry does not count as using it: the first user has to add itself.
  U32 counter_ = 0;
};

KIV_EXPORT Kiv::Ptr<UdfStatus> udfStatusFactory(UdfKey const& key, PmfInstructionValue const& instructValue,
                                                TcamQualifier qualId);

// The user-defined fields in use. Not an entity: it counts and announces nothing, and stays in its process.
class KIV_EXPORT UdfStatusDir : public Kiv::PtrInterface {
 public:
  using UdfStatusMap = Kiv::HashMap<UdfStatus, UdfKey, UdfStatus>;

  UdfStatusDir() = default;

  Kiv::Ptr<UdfStatus> udfStatus(UdfKey const&) const;
  Kiv::Ptr<UdfStatus> udfStatusIs(UdfKey const& key, PmfInstructionValue const& instructValue, TcamQualifier qualId);
  Kiv::Ptr<UdfStatus> newUdfStatus(UdfKey const& key, PmfInstructionValue const& instructValue, TcamQualifier qualId);
  Kiv::Ptr<UdfStatus> udfStatusDel(UdfKey const&);
  Kiv::Ptr<UdfStatus> udfStatusDel(UdfStatusMap::Iterator&);
  void udfStatusDelAll();
  // Empty because the directory has no watcher list to call.
  void udfStatusNotify(UdfKey const&) {}
  UdfStatusMap const& udfStatusMap() const { return udfStatus_; }

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<UdfStatusDir>;

  UdfStatusMap udfStatus_;
};

KIV_EXPORT Kiv::Ptr<UdfStatusDir> udfStatusDirFactory();

}  // namespace Hardware::Mirl::AradTcam

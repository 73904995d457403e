/*
 * Describes where a qualifier is found in a packet and how long it is, as an entity that can be
 * watched like the others. The constructor sets the five values and the getters return them
 * through the base's read(); there are no setters.
 */
#pragma once

#include <AradTcam/Enumerations.h>
#include <MirlTcam/Replicated.h>

namespace Hardware::Mirl::AradTcam {

// How one qualifier is taken from a packet. Fixed when it is made.
class KIV_EXPORT TcamQualifierConfig : public Model::Replicated<TcamQualifierConfig> {
 public:
  class KivNboAttrLogSa;
  class NotifieeConst;
  using Notifiee = Model::Notifiee<TcamQualifierConfig>;

  TcamQualifierConfig(Kiv::Name name, TcamQualifierType qualifierType, U32 offsetBase, U16 offset, U32 length,
                      U32 qualifierFlags)
      : Replicated(std::move(name)),
        qualifierType_(qualifierType),
        offsetBase_(offsetBase),
        offset_(offset),
        length_(length),
        qualifierFlags_(qualifierFlags) {}

  TcamQualifierType qualifierType() const { return read(qualifierType_); }
  U32 offsetBase() const { return read(offsetBase_); }
  U16 offset() const { return read(offset_); }
  U32 length() const { return read(length_); }
  U32 qualifierFlags() const { return read(qualifierFlags_); }

  Kiv::String8 attributeString(Kiv::AttributeId) const override;

  static Kiv::KivType* _fwkType();
  Kiv::KivType* fwkType() const override { return _fwkType(); }

 private:
  friend Model::Schema<TcamQualifierConfig>;

  // None of these five has an initialiser, so a field added here must also be set in the
  // constructor.
  TcamQualifierType qualifierType_;
  U32 offsetBase_;
  U16 offset_;
  U32 length_;
  U32 qualifierFlags_;
};

// Adds no callbacks, since no attribute has a setter that could change it.
class KIV_EXPORT TcamQualifierConfig::NotifieeConst : public Model::WatcherOf<TcamQualifierConfig> {};

}  // namespace Hardware::Mirl::AradTcam

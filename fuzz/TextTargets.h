#pragma once

#include <Kiv/GenericIf.h>

#include <vector>

#include "schema/Models.h"
#include "support/Scene.h"

// What the text fuzzer attacks. The first byte of an input picks a type, and the rest is the text.
struct TextTargets {
  TextTargets() {
    using namespace Hardware;
    for (auto const& type : Mirl::Model::AllTypes::all) types.push_back(Kiv::KivType::find(type.fullName()));
    add<bool, char, S8, U8, S16, U16, U32, Kiv::String8, Kiv::Name, U4, Mirl::FapId, Mirl::TcamCounterFeature,
        Kbp::TcamBank, Kbp::UdaBank, Kbp::TcamBankMap, Kbp::LsnBankMap, Kbp::Kpu, VaqTcam::TcamKeyVersion,
        Fennic::Fapmask>();
    for (auto const& entity : scene.entities()) references.push_back(Kiv::KivType::genericIf(entity.get())->strRep());
  }

  template <class... T>
  void add() {
    (types.push_back(Kiv::typeOf<T>()), ...);
  }

  std::vector<Kiv::KivType const*> types;
  Support::Scene scene;  // something for the text of an object to find
  std::vector<Kiv::String8> references;
};

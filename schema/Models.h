// The four models and their types, in the order of declaration. A nested type follows the one that encloses it.
#pragma once

#include "schema/Entities.h"
#include "schema/Manager.h"
#include "schema/Udf.h"

namespace Hardware::Mirl::Model {

// A list of types. Its functions take a lambda of the form []<class T> {...}.
template <class... Members>
struct Types {
  static constexpr std::size_t size = sizeof...(Members);
  static constexpr std::array<TypeInfo, size> all{Schema<Members>::type...};
  template <class T>
  static constexpr bool contains = (std::is_same_v<T, Members> || ...);
  template <class T>
  static constexpr std::size_t indexOf = [] {
    std::size_t index = 0;
    (void)((std::is_same_v<T, Members> || (++index, false)) || ...);
    return index;
  }();

  static constexpr void each(auto&& visit) { (visit.template operator()<Members>(), ...); }
  // Passes all types at once, to []<class... T> {...}.
  static constexpr decltype(auto) apply(auto&& use) { return use.template operator()<Members...>(); }

  template <class... More>
  constexpr Types<Members..., More...> operator+(Types<More...>) const {
    return {};
  }
};

using AradTcamModel =
    Types<Constants, AradConstants, JerichoConstants, QumranAxConstants, DbStorage, Database, DbKeySize,
          TcamAllocationResult, FwdHdrOffsetIndex, TcamQualifier, TcamQualifierTokenMap, TcamQualifierTokenMap::TcamCmd,
          TcamAction, OwnerBits, AradBankMap, QualifierInfo, ActionInfo, DbKeyInfo, DbProfileIndex, TcamDbInfo,
          TcamQualifierType, TcamQualifierConfig, TcamQualifierStatus, FemInfo, TcamDbStatusDir, TcamQualifierStatusDir,
          TcamReqKey, TcamRequest, TcamRequestDir, TcamGrant, KbpTcamUdaInfo, GrantStatus, PmfCe, PmfInstructionValue,
          PmfInstructionValue::Header, PmfInstruction, PmfInstruction::Size, PmfInstructionConfig>;
using AradUdfTypesModel = Types<UdfKey, UdfConfig, UdfConfigDir, UdfStatus, UdfStatusDir>;
using AradTcamDbMgrTypesModel = Types<TcamBankAllocationStatus, TcamBankRequestConfig, TcamBankRequestStatus>;
using AradTcamDbMgrSmModel = Types<AradTcamDbMgrSm>;

// In the order of loading: a model uses only the types of those before it.
template <template <class...> class List>
using Models = List<AradTcamModel, AradUdfTypesModel, AradTcamDbMgrTypesModel, AradTcamDbMgrSmModel>;

template <class... Lists>
using Joined = decltype((Lists() + ...));
using AllTypes = Models<Joined>;

// The order in which a model's types enter the type tree: the nested ones first.
template <class List>
inline constexpr auto entryOrder = [] {
  std::array<std::size_t, List::size> order{};
  std::size_t next = 0;
  for (bool const nested : {true, false}) {
    for (std::size_t index = 0; index < List::size; ++index) {
      if (List::all[index].isNested() == nested) order[next++] = index;
    }
  }
  return order;
}();

}  // namespace Hardware::Mirl::Model

// A tool that knows the 47 names, and takes everything else from the registered descriptors.
#include <AradTcam/TcamQualifierConfig.h>

#include <Kiv/Enumeration.h>

#include "Tool.h"

namespace Tool {
namespace {

using Kiv::KivAttr;
using Flags = KivAttr::AttrFlags;

constexpr char const* typeNames[] = {"AradTcam::Constants",
                                     "AradTcam::AradConstants",
                                     "AradTcam::JerichoConstants",
                                     "AradTcam::QumranAxConstants",
                                     "AradTcam::DbStorage",
                                     "AradTcam::Database",
                                     "AradTcam::DbKeySize",
                                     "AradTcam::TcamAllocationResult",
                                     "AradTcam::FwdHdrOffsetIndex",
                                     "AradTcam::TcamQualifier",
                                     "AradTcam::TcamQualifierTokenMap",
                                     "AradTcam::TcamQualifierTokenMap::TcamCmd",
                                     "AradTcam::TcamAction",
                                     "AradTcam::OwnerBits",
                                     "AradTcam::AradBankMap",
                                     "AradTcam::QualifierInfo",
                                     "AradTcam::ActionInfo",
                                     "AradTcam::DbKeyInfo",
                                     "AradTcam::DbProfileIndex",
                                     "AradTcam::TcamDbInfo",
                                     "AradTcam::TcamQualifierType",
                                     "AradTcam::TcamQualifierConfig",
                                     "AradTcam::TcamQualifierStatus",
                                     "AradTcam::FemInfo",
                                     "AradTcam::TcamDbStatusDir",
                                     "AradTcam::TcamQualifierStatusDir",
                                     "AradTcam::TcamReqKey",
                                     "AradTcam::TcamRequest",
                                     "AradTcam::TcamRequestDir",
                                     "AradTcam::TcamGrant",
                                     "AradTcam::KbpTcamUdaInfo",
                                     "AradTcam::GrantStatus",
                                     "AradTcam::PmfCe",
                                     "AradTcam::PmfInstructionValue",
                                     "AradTcam::PmfInstructionValue::Header",
                                     "AradTcam::PmfInstruction",
                                     "AradTcam::PmfInstruction::Size",
                                     "AradTcam::PmfInstructionConfig",
                                     "AradTcam::UdfKey",
                                     "AradTcam::UdfConfig",
                                     "AradTcam::UdfConfigDir",
                                     "AradTcam::UdfStatus",
                                     "AradTcam::UdfStatusDir",
                                     "AradTcamDbMgr::TcamBankAllocationStatus",
                                     "AradTcamDbMgr::TcamBankRequestConfig",
                                     "AradTcamDbMgr::TcamBankRequestStatus",
                                     "AradTcamDbMgr::AradTcamDbMgrSm"};
// A name lost from the list would otherwise just run fewer tests and still pass.
static_assert(std::size(typeNames) == 47);

KivType const* modelType(std::string const& name) { return KivType::find("Hardware::Mirl::" + name); }

// Declared ahead because sample() and samples() call each other: a type's constructor arguments
// are samples too, down to types that can be parsed from text.
Object sample(KivType const*, int seed);

// The seed goes up by one per argument, so two neighbouring numbers differ: from seed 0 they are 1
// and 3. Arguments that got swapped would then show when they are read back.
GenericIf::List samples(std::span<Kiv::Name const> typesByName, int seed) {
  GenericIf::List arguments;
  for (Kiv::Name const& name : typesByName) arguments.push_back(sample(KivType::find(name), seed++));
  return arguments;
}

// Neighbouring seeds give different values, and none gives a number that is 0.
Object sample(KivType const* type, int seed) {
  std::string const name(type->name().view());
  auto const parse = [&](std::string const& form) { return type->genericIf(Kiv::String8(form), false); };
  if (type->isEnumType()) {
    auto const values = type->attributeQ();
    // Skips the first enumerator. With four of them, seeds 0, 1 and 2 pick the second, third and
    // fourth, and seed 3 the second again. The enumeration needs at least two, and three for
    // neighbouring seeds to differ.
    return parse("'" + std::string(values[1 + std::size_t(seed) % (values.size() - 1)]->name().view()) + "'");
  }
  if (name == "bool") return parse(seed % 2 ? "False" : "True");
  if (name == "char") return parse(std::to_string('A' + seed % 4));
  if (name == "String" || name == "Name") return parse("'text " + std::to_string(seed) + "'");
  // A value type without attributes is taken to be a plain number. One with attributes goes on to
  // be built from its constructor arguments.
  if (type->isValue() && type->attributeQ().empty()) return parse(seed % 2 ? "3" : "1");

  // Three types are not made from arguments, and one has a field that is 0 or 1.
  if (name == "TcamCmd") return ask(sample(modelType("AradTcam::TcamQualifierTokenMap"), 0), Op::read, "token");
  if (name == "TcamQualifierStatus") {
    // The directory makes the status itself from the constructor arguments, which stand in the
    // place of the value; the key is left empty.
    return ask(sample(modelType("AradTcam::TcamQualifierStatusDir"), 0), Op::write, "qualifierStatus", {},
               list(samples(type->constructorArgTypeQ(), seed)));
  }
  // SetUp takes the null as a sign to build this one directly in C++.
  if (name == "TcamQualifierConfig") return nullptr;
  return make(type, samples(type->constructorArgTypeQ(), name == "DbKeyInfo" ? 0 : seed));
}

// Holds up to three handles on one sample: object may change it, constant may not, and empty
// stands for a missing instance. The check functions use the descriptor of one attribute to work
// out what each operation must answer, refusals included. They change the sample as they go, and
// each takes the notifications it caused, so that the next attribute starts with none.
class EveryType : public testing::TestWithParam<char const*> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(type);
    object = sample(type, 0);
    if (!object) {
      using namespace Hardware::Mirl::AradTcam;
      object = reflect(Kiv::Ptr(new TcamQualifierConfig("config", qualifierNone, 1, 2, 3, 4)));
    }
    // Taken before object is replaced below, to prove that parsing the text leads back to the same
    // instance and not to a new one.
    void const* const address = object->voidPtrIs(type);
    if (type->isValue()) {
      // A value's constant handle must keep the old content when object is written to, whereas for
      // other types both handles show one instance. checkField relies on this difference.
      constant = type->genericIf(address, true);
    } else {
      constant = type->genericIf(object->strRep(), true);
      object = type->genericIf(object->strRep(), false);
      empty = type->genericIf("None", false);
      EXPECT_EQ(constant->voidPtrIs(type), address);
    }
    // Comes last, because it has to listen to the handle that object ends up with.
    listener = new Listener(object);
  }

  void checkField(KivAttr const& attr) {
    std::string const name(attr.name().view());
    Object const value = ask(constant, Op::read, name);
    if (value) {
      EXPECT_TRUE(value->type()->derivesFrom(attr.type()));
      EXPECT_TRUE(value->isConst());
    } else {
      // Parent is the one field that may read as null in a fresh sample.
      EXPECT_EQ(name, "parent");
    }
    EXPECT_EQ(outcome(object, Op::count, name, list()), "index: " + name);
    EXPECT_EQ(outcome(object, Op::remove, name), "op 129: " + name);
    if (empty) {
      // A field kept per type can be read without an instance and gives the same text; any other
      // field is refused.
      EXPECT_EQ(outcome(empty, Op::read, name), attr.flags().has(Flags::perType) ? text(value) : noInstance);
    }
    if (!attr.flags().has(Flags::writable)) {
      EXPECT_EQ(outcome(object, Op::write, name, {}, value), "op 128: " + name);
      return;
    }

    Object other = sample(attr.type(), 0);
    // The new value must differ from the current one, or the write would prove nothing. A number
    // built from seed 0 reads 1, and sample 0 is 1 again, so 3 is written instead.
    if (text(other) == text(value)) other = sample(attr.type(), 1);
    EXPECT_EQ(outcome(object, Op::write, name), "type: " + name);
    EXPECT_EQ(outcome(object, Op::write, name, {}, other), "null");
    EXPECT_EQ(outcome(object, Op::read, name), text(other));
    EXPECT_EQ(outcome(constant, Op::read, name), text(type->isValue() ? value : other));
    // Exactly one notification is expected, so the write without a value above must not have sent
    // one. Types that are not entities send none.
    EXPECT_EQ(listener->take(), type->isEntity() ? Texts{name} : Texts{});
  }

  void checkFunction(KivAttr const& attr) {
    std::string const name(attr.name().view());
    GenericIf::List arguments = samples(attr.argTypeQ(), 0);
    Object const result = ask(constant, Op::read, name, list(arguments));
    // A null result is acceptable only where the descriptor gives void* as the type.
    EXPECT_EQ(result ? result->type() : Kiv::typeOf<void*>(), attr.type());
    EXPECT_TRUE(!result || result->isConst());
    if (empty) {
      EXPECT_EQ(outcome(empty, Op::read, name, list(arguments)), noInstance);
    }
    EXPECT_EQ(outcome(object, Op::write, name), "op 128: " + name);
    // No argument list at all is a different error from an empty list, which is refused by the
    // name of the first argument it lacks.
    EXPECT_EQ(outcome(object, Op::read, name), "type: Kiv::GenericIf::List_");
    if (!arguments.empty()) {
      EXPECT_EQ(outcome(object, Op::read, name, list()), std::string("type: ") + attr.argNameQ()[0].c_str());
    }
    arguments.push_back(nullptr);
    // Surplus arguments are noticed before the missing instance, so even the empty handle answers
    // with this error.
    EXPECT_EQ(outcome(empty ? empty : object, Op::read, name, list(arguments)), "surplus: " + name);
  }

  void checkCollection(KivAttr const& attr) {
    std::string const name(attr.name().view());
    std::string const keyName(attr.keyName().empty() ? "kiv_index" : attr.keyName().view());
    // The key is checked before the instance, so the empty handle complains about the key here.
    // Counting needs no key and gets as far as the missing instance. All this needs an empty
    // handle, so a value type cannot have a collection checked here.
    for (Op::OpId const opId : {Op::read, Op::contains}) EXPECT_EQ(outcome(empty, opId, name), "type: " + keyName);
    EXPECT_EQ(outcome(empty, Op::count, name), noInstance);
    EXPECT_EQ(outcome([&] { return empty->attributeIteratorConst(attr.id()).key(); }), noInstance);
    EXPECT_EQ(outcome([&] { return empty->attributeIteratorKeyConst(attr.id(), {}).key(); }), "type: " + keyName);
    EXPECT_EQ(outcome(object, Op::equals, name), "op 100: " + name);
    if (!attr.flags().has(Flags::writable)) return;

    Object key = sample(attr.keyType(), 0);
    Object member = sample(attr.type(), 0);
    if (attr.flags().has(Flags::instantiating)) {
      // The collection creates the member from constructor arguments. The key sampled above fits
      // it when the key is the first of these arguments, since both then come from seed 0.
      member = ask(object, Op::write, name, {}, list(samples(attr.argTypeQ(), 0)));
    } else if (attr.keyName().empty()) {
      // Members that do not carry their key are stored under the one the caller gives.
      EXPECT_EQ(outcome(object, Op::write, name, key, member), "null");
    } else {
      key = ask(member, Op::read, keyName);
      // Here the member carries its own key. Giving another beside it is refused, even an equal
      // one, and the write succeeds only without.
      EXPECT_EQ(outcome(object, Op::write, name, key, member), "index: " + name);
      EXPECT_EQ(outcome(object, Op::write, name, {}, member), "null");
    }
    EXPECT_EQ(member->type(), attr.type());
    EXPECT_EQ(outcome(constant, Op::read, name, key), text(member));
    EXPECT_EQ(outcome(constant, Op::contains, name, key), "True");
    // Relies on the collection being empty in a fresh sample, as does the single step of the
    // iterators below.
    EXPECT_EQ(outcome(constant, Op::count, name), "1");

    for (Object const& walked : {object, constant}) {
      auto it = walked->attributeIteratorConst(attr.id());
      EXPECT_EQ(text(it.key()), text(key));
      EXPECT_EQ(text(it.obj()), text(member));
      EXPECT_TRUE(it.key()->isConst());
      // A member reached through an iterator may be changed only if the handle walked on may be,
      // while the key is constant in both cases.
      EXPECT_EQ(it.obj()->isConst(), walked->isConst());
      EXPECT_FALSE(++it);
      EXPECT_TRUE(walked->attributeIteratorKeyConst(attr.id(), key));
    }

    EXPECT_EQ(outcome(object, Op::remove, name, key), text(member));
    // Looking up a missing key is no error: a collection of values answers with a default-made
    // value, and others with null.
    std::string const absent = attr.type()->isValue() ? text(make(attr.type(), {})) : "null";
    for (Op::OpId const opId : {Op::read, Op::remove}) EXPECT_EQ(outcome(object, opId, name, key), absent);
    EXPECT_EQ(outcome(constant, Op::contains, name, key), "False");
    // One write and one successful removal make 2. The refused write and the second removal, which
    // found nothing, must not count, and the listener below has to agree.
    EXPECT_EQ(outcome(constant, Op::changeCount, name), "2");
    EXPECT_EQ(listener->take(), Texts(type->isEntity() ? 2 : 0, name + "[" + text(key) + "]"));
  }

  // Null when the name is not registered, which SetUp turns into a failure before anything uses
  // it.
  KivType const* const type = modelType(GetParam());
  Object object;
  Object constant;
  Object empty;  // refers to no instance; null for a value
  Kiv::Ptr<Listener> listener;
};

TEST_P(EveryType, IsMadeCopiedAndReadBack) {
  std::string const name(type->name().view());
  EXPECT_EQ(object->type(), type);
  EXPECT_FALSE(object->isConst());
  EXPECT_EQ(outcome([&] { return reflect(object->as<U32>()); }), "type: " + name);

  for (Object const& original : {object, constant}) {
    Object const copy = original->clone();
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->isConst(), original->isConst());
    EXPECT_EQ(text(copy), text(object));
    // Cloning a value copies its content to a new address, while cloning any other handle gives a
    // second handle on the same instance.
    EXPECT_EQ(copy->voidPtrIs(type) == original->voidPtrIs(type), !type->isValue());
  }
  if (!text(object).empty()) {
    EXPECT_EQ(text(type->genericIf(object->strRep(), false)), text(object));
    EXPECT_TRUE(outcome([&] {
                  return type->genericIf(Kiv::String8(text(object) + "x"), false);
                }).starts_with("range: junk at column"));
  }
  if (type->isEnumType()) return;

  // The constant handle refuses the write before it looks at the attribute number, so the unknown
  // 999 is reported only by the handle that may write.
  EXPECT_EQ(outcome([&] { return constant->attributeOp({999, Op::write}); }), constRefusal);
  EXPECT_EQ(outcome([&] { return object->attributeOp({999, Op::write}); }), "unknown: " + name);
  EXPECT_EQ(outcome([&] {
              return object->attributeOp({0, Op::equals}, constant);
            }),
            type->isValue() && name != "AradBankMap" ? "True" : "unknown: " + name);

  GenericIf::List const arguments = samples(type->constructorArgTypeQ(), 0);
  // Arguments are read back through the attributes of the same name. The excluded type was not
  // built from these samples, so its fields hold other values.
  for (std::size_t i = 0; i < arguments.size() && name != "TcamQualifierConfig"; ++i) {
    if (!arguments[i]->type()->isValue()) continue;
    EXPECT_EQ(outcome(object, Op::read, type->constructorArgNameQ()[i]), text(arguments[i]));
  }
}

TEST_P(EveryType, AnswersAsItsDescriptorsSay) {
  if (type->isEnumType()) {
    for (Kiv::Ptr<KivAttr> const& value : type->attributeQ()) {
      Object const parsed = type->genericIf(Kiv::valueToStrep(value->name()), true);
      EXPECT_EQ(*static_cast<Kiv::AttributeId const*>(ask(parsed, Op::read, "value")->voidPtrIs(type)), value->id());
      // Enumerators are listed as the type's attributes, but an instance does not offer them by
      // name; only "value" is read from it.
      EXPECT_THROW(parsed->attributeId(value->name()), GenericIf::UnknownAttrException);
    }
    return;
  }
  ASSERT_FALSE(type->attributeQ().empty());
  for (Kiv::Ptr<KivAttr> const& attr : type->attributeQ()) {
    if (!attr->flags().has(Flags::reflected)) continue;
    SCOPED_TRACE(attr->name());
    EXPECT_EQ(object->attributeId(attr->name()), attr->id());
    EXPECT_EQ(outcome(constant, Op::write, attr->name()), constRefusal);
    // A key type marks a collection, so it is asked for first; what is neither a collection nor a
    // field is checked as a function.
    if (attr->keyType()) {
      checkCollection(*attr);
    } else if (attr->flags().has(Flags::field | Flags::perType)) {
      checkField(*attr);
    } else {
      checkFunction(*attr);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, EveryType, testing::ValuesIn(typeNames),
                         [](auto const& test) { return std::string(Kiv::unqualified(test.param)); });

}  // namespace
}  // namespace Tool

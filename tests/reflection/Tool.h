// What a generic tool does all the time, in few words.
#pragma once

#include <Kiv/GenericIf.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Tool {

using Kiv::GenericIf;
using Kiv::KivType;
using Kiv::reflect;
using Object = Kiv::Ptr<GenericIf>;
using Index = Kiv::Ptr<GenericIf const>;
using Op = GenericIf::AttributeOp;
using Texts = std::vector<std::string>;

// An empty list means a call without arguments, whereas a null object means that none was given.
// Some attributes answer to just one of the two.
inline Object list(GenericIf::List elements = {}) { return new GenericIf::List_(std::move(elements)); }

// Accepts null, so an empty result can be compared like any other.
inline std::string text(Index const& object) { return object ? std::string(object->strRep().view()) : "null"; }

// Lets exceptions through to the caller; use outcome() where a failure is the expected answer.
inline Object ask(Object const& object, Op::OpId opId, std::string_view name, Index const& index = {},
                  Object const& value = {}) {
  return object->attributeOp({object->attributeId(name), opId}, index, value);
}

inline Object make(KivType const* type, GenericIf::List arguments) {
  // The temporary list lives until the call returns, so handing over its raw pointer is enough.
  return type->genericIf(list(std::move(arguments)).get(), true);
}

// The text of the result, or the kind and the text of the exception.
inline std::string outcome(std::function<Index()> const& request) {
  using std::string;
  // Handlers are tried from the top, so a derived exception must stand above its base. A type not
  // listed here escapes to the test.
  try {
    return text(request());
  } catch (GenericIf::TypeException const& failure) {
    return string("type: ") + failure.what();
  } catch (GenericIf::BadIndexAttrException const& failure) {
    return string("index: ") + failure.what();
  } catch (GenericIf::UnknownArgException const& failure) {
    return string("surplus: ") + failure.what();
  } catch (GenericIf::UnknownAttrException const& failure) {
    return string("unknown: ") + failure.what();
  } catch (GenericIf::OpNotSupportedException const& failure) {
    // Adds the code of the operation, as one attribute may refuse several.
    return "op " + std::to_string(failure.opId) + ": " + failure.what();
  } catch (GenericIf::ConstException const& failure) {
    return string("const: ") + failure.what();
  } catch (Kiv::RangeException const& failure) {
    return string("range: ") + failure.what();
  } catch (Kiv::NameInUseException const&) {
    return "name in use";
  } catch (Kiv::InternalException const& failure) {
    return string("refused: ") + failure.what();
  }
}

inline std::string outcome(Object const& object, Op::OpId opId, std::string_view name, Index const& index = {},
                           Object const& value = {}) {
  // The name is looked up inside the lambda, so an unknown attribute becomes text as well.
  return outcome([&] { return ask(object, opId, name, index, value); });
}

inline constexpr char const* constRefusal = "const: attempting to modify a const instance";
inline constexpr char const* noInstance = "range: null ValidPtr";

// Writes down "attribute", "attribute[key]", and "!attribute" for an exception.
class Listener : public GenericIf::Watcher {
 public:
  // Attaches at once, so reports can arrive as soon as it is built.
  explicit Listener(Object object) { notifierIs(std::move(object)); }

  // Returns the record and leaves it empty, so the next call shows just what came after this one.
  Texts take() { return std::exchange(heard_, {}); }

  // Optional; may throw or drop the notifier to see how the caller copes.
  std::function<void(Index const& key)> then;

 private:
  // Needs a notifier, which turns the id into a name.
  std::string nameOf(Kiv::AttributeId id) const { return std::string(notifier()->attributeString(id).view()); }

  void onAttribute(Kiv::AttributeId id, Index const& key) override {
    // Recorded before the callback runs, because that may throw or clear the notifier needed for
    // the name.
    heard_.push_back(nameOf(id) + (key ? "[" + text(key) + "]" : ""));
    if (then) then(key);
  }
  // For an exception during a replay the id is -1, which is written as "!AttributeId(-1)".
  void onNotificationException(Kiv::AttributeId id) override { heard_.push_back("!" + nameOf(id)); }

  Texts heard_;
};

}  // namespace Tool

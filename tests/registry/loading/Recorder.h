/*
 * Turns the registry's calls into lines that a test can compare with a file, and checks on the way
 * that the calls are consistent. Scopes form a stack: a namespace or type is pushed when it opens
 * and popped when it is left, and an attribute belongs to the type on top. A namespace opened on
 * an empty stack begins a new model, so one must come before any type. Attributes do not nest.
 */
#pragma once

#include <Kiv/IntrospectionReactor.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Writes down what the registry passes on, one line for each scope and attribute. Attributes taken over from the
// base, and runs of enumerators, share a line.
class Recorder : public Kiv::IntrospectionReactor::Client {
 public:
  struct Tally {
    int scopes = 0;
    int ownAttributes = 0;
  };

  std::vector<std::string> lines;
  std::vector<Tally> models;

  void onNameSpace(char const* name) override {
    if (open_.empty()) models.emplace_back();
    enter(std::string("namespace ") + name, nullptr);
  }

  void onType(Kiv::Ptr<Kiv::KivType const> const& type, Kiv::Ptr<Kiv::KivType const> const& base) override {
    EXPECT_EQ(base, type->baseType());
    EXPECT_EQ(type->fullName(), type->name()) << "a model is registered before it enters the type tree";
    enter("type " + text(type->name()) + (base ? " : " + text(base->name()) : ""), type.get());
  }

  void onAttr(Kiv::Ptr<Kiv::KivAttr> const& attr) override {
    Kiv::KivType const& owner = *open_.back().type;
    EXPECT_FALSE(std::exchange(inAttr_, true));
    EXPECT_EQ(owner.attributeQ().back(), attr);
    EXPECT_EQ(owner.type_Attr()->attr(attr->name()), attr);

    // The base's attributes are expected first and in their order. With four in the base, calls
    // one to four are compared with its entries 0 to 3, and the fifth is the type's own.
    if (owner.baseType() && owner.attributeQ().size() <= owner.baseType()->attributeQ().size()) {
      Kiv::KivAttr const& original = *owner.baseType()->attributeQ()[owner.attributeQ().size() - 1];
      EXPECT_NE(attr, &original);
      EXPECT_EQ(describe(*attr), describe(original));
      if (owner.attributeQ().size() == 1) write("inherited");
      lines.back() += " " + text(attr->name());
      return;
    }
    ++models.back().ownAttributes;
    if (owner.isEnumType()) {
      EXPECT_EQ(attr->type(), &owner);
      EXPECT_EQ(flags(*attr), "00020001 40200400 0");
      addEnumerator(attr->id());
    } else {
      write(describe(*attr));
    }
  }

  void onAttrContextExit() override { EXPECT_TRUE(std::exchange(inAttr_, false)); }

  void onScopeExit() override {
    // A copy, as the entry itself goes away on the next line.
    auto const [type, line] = open_.back();
    open_.pop_back();
    if (!type) return;
    EXPECT_TRUE(type->hasGenericIfSupport());
    // Goes back to the line written on entry. Its index still holds, since only lines of
    // enumerators, which come later, are ever taken out.
    lines[line] += parameters(type->constructorArgNameQ(), type->constructorArgTypeQ()) +
                   (type->isValue() ? " value" : "") + (type->isEnumType() ? " enumeration" : "") +
                   (type->isEntity() ? " entity" : "") +
                   (type->valAttr() ? " valAttr=" + text(type->valAttr()->name()) : "");
  }

  bool allScopesAreClosed() const { return open_.empty(); }

 private:
  struct Scope {
    Kiv::KivType const* type;
    std::size_t line;
  };

  static std::string text(std::string_view view) { return std::string(view); }

  static std::string flags(Kiv::KivAttr const& attr) {
    return text(Kiv::format("%08x %08x %x", attr.flags().firstWord(), attr.flags().secondWord(),
                            U32{attr.introspectionFlags()}));
  }

  static std::string parameters(std::span<Kiv::Name const> names, std::span<Kiv::Name const> types) {
    EXPECT_EQ(names.size(), types.size());
    std::string list;
    // Names a and b of types U8 and U16 give " (a U8, b U16)"; no names give an empty string.
    for (std::size_t i = 0; i < names.size(); ++i) list += (i ? ", " : " (") + text(names[i]) + " " + text(types[i]);
    return list.empty() ? list : list + ")";
  }

  static std::string describe(Kiv::KivAttr const& attr) {
    return flags(attr) + " " + std::to_string(attr.id()) + " " + text(attr.name()) + " " + text(attr.type()->name()) +
           (attr.keyType() ? " key=" + text(attr.keyType()->name()) : "") +
           (attr.keyName().empty() ? "" : " keyName=" + text(attr.keyName())) +
           (attr.keyPosition() ? " keyPosition=" + std::to_string(*attr.keyPosition()) : "") +
           parameters(attr.argNameQ(), attr.argTypeQ());
  }

  void write(std::string const& line) { lines.push_back(std::string(open_.size(), ' ') + line); }

  void enter(std::string const& line, Kiv::KivType const* type) {
    // Written before the push, so that a scope's line is indented like its siblings and its
    // contents by one blank more.
    write(line);
    open_.push_back({type, lines.size() - 1});
    ++models.back().scopes;
    // One more than -2 is not 0, so an enumerator 0 starts a run and does not replace the type's
    // own line.
    runStart_ = runEnd_ = -2;
  }

  // Ids 0, 1, 2 and 5 end up as two lines, 0 to 2 and 5 to 5. While a run grows, its line is taken
  // back and written again with the new end.
  void addEnumerator(Kiv::AttributeId id) {
    if (id == runEnd_ + 1) {
      lines.pop_back();
    } else {
      runStart_ = id;
    }
    runEnd_ = id;
    write("enumerators " + std::to_string(runStart_) + " to " + std::to_string(runEnd_));
  }

  std::vector<Scope> open_;
  bool inAttr_ = false;
  Kiv::AttributeId runStart_ = 0;
  Kiv::AttributeId runEnd_ = 0;
};

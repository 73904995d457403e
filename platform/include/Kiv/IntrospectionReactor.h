#pragma once

#include <Kiv/KivType.h>

namespace Kiv {

// The registry to which a library describes its types while it loads. It passes all it is told on to its client.
// A library that finds no enabled client describes nothing, then or later, and its types have no attributes.
class KIV_EXPORT IntrospectionReactor : public PtrInterface {
 public:
  // Hears namespaces and types open, each until its onScopeExit(), and the attributes of the innermost type.
  class Client : public PtrInterface {
   public:
    Client() = default;

    bool enabled() const { return enabled_; }
    void enabledIs(bool enabled) { enabled_ = enabled; }

    virtual void onNameSpace(char const* /*name*/) {}
    // The type is not described yet; at its onScopeExit() it is.
    virtual void onType(Ptr<KivType const> const& /*type*/, Ptr<KivType const> const& /*base*/) {}
    virtual void onAttr(Ptr<KivAttr> const&) {}
    virtual void onAttrContextExit() {}
    virtual void onScopeExit() {}

   private:
    bool enabled_ = true;
  };

  // The one registry of the process. It starts with a plain, enabled Client.
  static Ptr<IntrospectionReactor> global();

  Ptr<Client> client() const { return client_; }
  void clientIs(Ptr<Client> const& client) { client_ = client; }
  bool hasEnabledClient() const { return client_ && client_->enabled(); }

  void handleNameSpace(char const* name);
  void handleType(Ptr<KivType const> const& type, Ptr<KivType const> const& base);
  void handleAttr(Ptr<KivAttr> const&);
  void handleAttrContextExit();
  void handleScopeExit();

  // Makes an attribute that needs no parameters, appends it to the attributes of `owner` and announces it.
  Ptr<KivAttr> defNoninstantiatingAttr(Ptr<KivType> const& owner, Name name, Ptr<KivType> const& type,
                                       Ptr<KivType> const& keyType, KivAttr::AttrFlags const&,
                                       KivAttr::KivAttrIntrospectionFlags, AttributeId);

 private:
  IntrospectionReactor() = default;

  Ptr<Client> listener() const { return hasEnabledClient() ? client_ : nullptr; }

  Ptr<Client> client_ = new Client;
};

// Takes the address of a pointer to a member function out of the compiler's sight, which must then keep a copy of
// that function that a debugger can call.
KIV_EXPORT void forcePointerAccessH(void const*);

}  // namespace Kiv

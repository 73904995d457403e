/*
 * Passes the events of type registration on to a single listener, and drops them while there is
 * none. defNoninstantiatingAttr() is also a source of such events: it makes an attribute, queues
 * it with its owner and reports it.
 */
#include <Kiv/IntrospectionReactor.h>

namespace Kiv {

Ptr<IntrospectionReactor> IntrospectionReactor::global() {
  // Made once, on the first call. The static is a raw pointer, so no destructor at exit releases
  // the object.
  static IntrospectionReactor* const registry = [] {
    auto* const made = new IntrospectionReactor;
    made->referencesLeak();
    return made;
  }();
  return registry;
}

void IntrospectionReactor::handleNameSpace(char const* name) {
  // The Ptr holds the client for the length of the call, even if the callback changes the
  // listener.
  if (Ptr<Client> const client = listener()) client->onNameSpace(name);
}

void IntrospectionReactor::handleType(Ptr<KivType const> const& type, Ptr<KivType const> const& base) {
  if (Ptr<Client> const client = listener()) client->onType(type, base);
}

void IntrospectionReactor::handleAttr(Ptr<KivAttr> const& attr) {
  if (Ptr<Client> const client = listener()) client->onAttr(attr);
}

void IntrospectionReactor::handleAttrContextExit() {
  if (Ptr<Client> const client = listener()) client->onAttrContextExit();
}

void IntrospectionReactor::handleScopeExit() {
  if (Ptr<Client> const client = listener()) client->onScopeExit();
}

Ptr<KivAttr> IntrospectionReactor::defNoninstantiatingAttr(Ptr<KivType> const& owner, Name name,
                                                           Ptr<KivType> const& type, Ptr<KivType> const& keyType,
                                                           KivAttr::AttrFlags const& flags,
                                                           KivAttr::KivAttrIntrospectionFlags introspection,
                                                           AttributeId id) {
  Ptr<KivAttr> attr = owner->type_Attr()->attrIs(std::move(name), type, nullptr, nullptr, flags, id);
  attr->keyTypeIs(keyType);
  attr->introspectionFlagsIs(introspection);
  owner->attributeQEnq(attr);
  // Comes after the key type and flags are set, so the listener sees them. A name already in use
  // has thrown in attrIs() before anything was queued or reported.
  handleAttr(attr);
  handleAttrContextExit();
  return attr;
}

void forcePointerAccessH(void const*) {}

}  // namespace Kiv

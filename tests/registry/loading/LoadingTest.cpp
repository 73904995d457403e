/*
 * Loads the library at run time and checks what becomes known of its types with an enabled client,
 * without one, and with nothing set at all. inNewProcess() runs each case in a forked child. There
 * the reactor's client is set first, then load() opens the library, and only then are the types
 * and the recorder examined. The order matters, because a client that is set or enabled after
 * loading hears nothing.
 */
#include <Kiv/Enumeration.h>
#include <Kiv/IntrospectionReactor.h>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "KnownTypes.h"
#include "Recorder.h"

namespace {

using Kiv::IntrospectionReactor;
using Kiv::KivType;

// A process loads the library only once, so each test gets its own. The child prints its own failures.
void inNewProcess(auto&& test) {
  // Output still in the buffers would be copied into the child and printed twice.
  std::fflush(nullptr);
  pid_t const child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    test();
    // Ends the process here, or the child would go on to run the remaining tests itself.
    std::exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_EQ(status, 0);
}

void* load() {
  // Fails if something has already brought the library in, as there would be no loading left to
  // watch.
  EXPECT_FALSE(KivType::find(Known::types[0].fullName));
  void* const library = dlopen(LIBRARY, RTLD_NOW);
  EXPECT_TRUE(library) << dlerror();
  return library;
}

void expectAllTypes(bool registered) {
  KivType const* const bases[] = {nullptr, Kiv::PtrInterface::_fwkType(), Kiv::Entity::_fwkType()};
  for (Known::Type const& known : Known::types) {
    SCOPED_TRACE(known.fullName);
    KivType const* const type = KivType::find(known.fullName);
    ASSERT_TRUE(type);
    EXPECT_EQ(type->fullName(), known.fullName);
    EXPECT_EQ(type->name().view(), Kiv::unqualified(known.fullName));
    EXPECT_FALSE(type->parent());
    EXPECT_EQ(type->baseType(), bases[known.base]);
    for (KivType const* const base : {bases[Known::counted], bases[Known::entity]}) {
      // The count must be 1 under the type's own base and 0 under the other, so a missing, doubled
      // or misplaced entry fails.
      EXPECT_EQ(std::ranges::count(base->derivedTypeQ(), type, &Kiv::Ptr<KivType>::get), base == type->baseType());
    }
    // These three depend on registration; the checks above must hold either way.
    EXPECT_EQ(type->size() != 0, registered);
    EXPECT_EQ(type->hasGenericIfSupport(), registered);
    EXPECT_EQ(!type->attributeQ().empty(), registered);
  }
}

std::string derivedEntityTypes() {
  std::string names;
  for (auto const& type : Kiv::Entity::_fwkType()->derivedTypeQ()) names.append(type->name()).append(" ");
  return names;
}

TEST(Loading, AnnouncesTheFourModelsInOrder) {
  inNewProcess([] {
    Kiv::Ptr<Recorder> const recorder = new Recorder;
    IntrospectionReactor::global()->clientIs(recorder);
    load();

    expectAllTypes(true);
    EXPECT_TRUE(recorder->allScopesAreClosed());
    ASSERT_EQ(recorder->models.size(), 4U);
    // The 41 include namespace scopes, and the 472 leave out attributes taken over from a base.
    EXPECT_EQ(recorder->models[0].scopes, 41);
    EXPECT_EQ(recorder->models[0].ownAttributes, 472);
    EXPECT_EQ(derivedEntityTypes(),
              "GrantStatus PmfInstruction PmfInstructionConfig TcamDbInfo TcamDbStatusDir TcamQualifierConfig "
              "TcamQualifierStatus TcamQualifierStatusDir TcamRequestDir UdfConfigDir TcamBankRequestConfig "
              "TcamBankRequestStatus ");

    std::string heard, expected;
    for (std::string const& line : recorder->lines) heard += line + "\n";
    std::ifstream file(ANNOUNCEMENTS);
    for (std::string line; std::getline(file, line);) {
      if (!line.starts_with("#")) expected += line + "\n";
    }
    EXPECT_EQ(heard, expected);
  });
}

TEST(Loading, WithoutAnEnabledClientTheTypesExistButStayUnregistered) {
  for (bool const hasClient : {false, true}) {
    inNewProcess([&] {
      Kiv::Ptr<Recorder> const recorder = new Recorder;
      recorder->enabledIs(false);
      IntrospectionReactor::global()->clientIs(hasClient ? recorder : nullptr);
      load();

      recorder->enabledIs(true);
      IntrospectionReactor::global()->clientIs(recorder);
      KivType const* const type = KivType::find("Hardware::Mirl::AradTcam::GrantStatus");
      ASSERT_TRUE(type);
      // Comes before the check of all types, so that using a type must not register it belatedly
      // either.
      EXPECT_EQ(type->newEntity("grants", nullptr)->fwkType(), type);

      expectAllTypes(false);
      EXPECT_TRUE(recorder->lines.empty());
      EXPECT_TRUE(derivedEntityTypes().starts_with("TcamDbInfo TcamQualifierConfig ")) << "built as they are entered";
    });
  }
}

TEST(Loading, RegistersByDefaultAndOutlastsDlclose) {
  inNewProcess([] {
    // No client is set, which differs from setting a null one as above: here the types do get
    // registered.
    void* const library = load();
    ASSERT_TRUE(library);
    ASSERT_EQ(dlclose(library), 0);

    expectAllTypes(true);
    KivType const* const type = KivType::find("Hardware::Mirl::AradTcam::TcamRequestDir");
    EXPECT_EQ(type->newEntity("requests", nullptr)->attributeString(258), "request");
  });
}

}  // namespace

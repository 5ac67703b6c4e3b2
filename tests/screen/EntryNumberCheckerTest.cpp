// The first-entry answer from the entry counter, over the values the counter can hold.
#include "screen/EntryNumberChecker.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/storage/PreferenceStore.h"

namespace screen {
namespace {

TEST(EntryNumberCheckerTest, FirstEntryOnlyWhenTheCounterIsAbsentOrOne) {
  struct Case {
    const char* what;
    std::optional<int> counter;  // empty: the key is absent
    bool first;
  };
  const Case cases[] = {{"absent", std::nullopt, true}, {"one", 1, true}, {"two", 2, false},
                        {"zero", 0, false},            {"negative", -1, false}};
  for (const Case& c : cases) {
    engine::PreferenceStore::Reset();
    if (c.counter) engine::PreferenceStore::SetInt("NumberOfEntryes", *c.counter);
    EXPECT_EQ(EntryNumberChecker::IsFirstEntry(), c.first) << c.what;
  }
  // A string under the key is not a counter of 1.
  engine::PreferenceStore::Reset();
  engine::PreferenceStore::SetString("NumberOfEntryes", "1");
  EXPECT_FALSE(EntryNumberChecker::IsFirstEntry());
  engine::PreferenceStore::Reset();
}

}  // namespace
}  // namespace screen

// EntryNumberChecker: reads the entry counter; see the header.
#include "screen/EntryNumberChecker.h"

#include "engine/storage/PreferenceStore.h"
#include "shell/PrefsKeys.h"

namespace screen {

bool EntryNumberChecker::IsFirstEntry() {
  const std::string& key = shell::PrefsKeys::NumberOfEntryesPrefsKey;
  if (!engine::PreferenceStore::HasKey(key)) return true;
  // A string under the key reads as the default 0, which is not a first entry.
  return engine::PreferenceStore::GetInt(key, 0) == 1;
}

}  // namespace screen

/*
 * Turns SecretStore answers into vault outcomes without reading a locked store as empty. Read and
 * remove accept NoItem only after check_visibility finds the default collection unlocked or
 * absent. When it is locked, they try one unlock and repeat the lookup or clear once. Write
 * retries its store call once after an unlock succeeds.
 */
#include "core/vault/session_secret.hpp"

namespace tevra {
namespace {

using Collection = SecretStore::Collection;

// After an answer of "no item": whether that is the truth, a locked store
// that hides the item (and stays locked), or a store that cannot be asked.
enum class Visibility { Visible, UnlockedNow, Locked, Unreachable };

Visibility check_visibility(SecretStore& store) {
  switch (store.default_collection()) {
    case Collection::Unlocked:
    case Collection::Absent:
      return Visibility::Visible;
    case Collection::Unreachable:
      return Visibility::Unreachable;
    case Collection::Locked:
      // The collection state is asked first, so no unlock prompt appears when it is already
      // unlocked or absent.
      return store.unlock_default_collection() ? Visibility::UnlockedNow : Visibility::Locked;
  }
  // Reached only for a value outside the listed cases, which is treated as unreachable.
  return Visibility::Unreachable;
}

SessionRead from_lookup(const SecretStore::Lookup& lookup) {
  switch (lookup.found) {
    case SecretStore::Found::Secret:
      return {ReadOutcome::Found, lookup.secret};
    case SecretStore::Found::NoItem:
      return {ReadOutcome::Empty, {}};
    case SecretStore::Found::Failed:
      return {ReadOutcome::Failed, {}};
  }
  return {ReadOutcome::Failed, {}};
}

RemoveOutcome from_clear(SecretStore::Cleared cleared) {
  // NoItem maps to Removed because the item is gone either way. It is only passed here after
  // visibility was settled or an unlock succeeded.
  return cleared == SecretStore::Cleared::Failed ? RemoveOutcome::Failed : RemoveOutcome::Removed;
}

}  // namespace

SessionRead read_session_secret(SecretStore& store) {
  auto lookup = store.lookup();
  if (lookup.found != SecretStore::Found::NoItem) return from_lookup(lookup);
  switch (check_visibility(store)) {
    case Visibility::Visible:
      return {ReadOutcome::Empty, {}};
    case Visibility::UnlockedNow:
      // After an unlock the second lookup is final: NoItem now means empty, and a failure stays a
      // failure.
      return from_lookup(store.lookup());
    case Visibility::Locked:
      return {ReadOutcome::Locked, {}};
    case Visibility::Unreachable:
      return {ReadOutcome::Failed, {}};
  }
  return {ReadOutcome::Failed, {}};
}

WriteOutcome write_session_secret(SecretStore& store, std::string_view secret) {
  switch (store.store(secret)) {
    case SecretStore::Stored::Done:
      return WriteOutcome::Saved;
    case SecretStore::Stored::Failed:
      return WriteOutcome::Failed;
    case SecretStore::Stored::Locked:
      if (!store.unlock_default_collection()) return WriteOutcome::Locked;
      // A second Locked answer after a successful unlock is reported as Failed, not Locked.
      return store.store(secret) == SecretStore::Stored::Done ? WriteOutcome::Saved : WriteOutcome::Failed;
  }
  return WriteOutcome::Failed;
}

RemoveOutcome remove_session_secret(SecretStore& store) {
  auto cleared = store.clear();
  if (cleared != SecretStore::Cleared::NoItem) return from_clear(cleared);
  switch (check_visibility(store)) {
    case Visibility::Visible:
      return RemoveOutcome::Removed;
    case Visibility::UnlockedNow:
      return from_clear(store.clear());
    case Visibility::Locked:
      return RemoveOutcome::Locked;
    case Visibility::Unreachable:
      return RemoveOutcome::Failed;
  }
  return RemoveOutcome::Failed;
}

}  // namespace tevra

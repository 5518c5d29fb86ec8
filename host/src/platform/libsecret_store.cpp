/*
 * Implements SecretStore on the freedesktop Secret Service with libsecret's blocking calls, and
 * finds its one item by the schema's two attributes, service and account. Each public method first
 * creates a Deadline and passes its cancellable to every libsecret call it makes. A watcher thread
 * cancels those calls once they outlive kCallTimeout. Failures are logged through report() and
 * become the Failed or Unreachable outcomes. A missing item or collection gets its own outcome
 * instead. unlock_default_collection reaches the service and the default collection the same way
 * default_collection does, then asks the service to unlock that collection.
 */
#include "platform/libsecret_store.hpp"

#include <libsecret/secret.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/gobject_ptr.hpp"
#include "tevra_deployment.hpp"

namespace tevra {
namespace {

// Together with service = the application identifier, this account value names the single item
// that lookup, store and clear all use.
constexpr const char* kAccount = "session";
constexpr const char* kItemLabel = "tevra session";

// The schema is a function-local static, so it is built once, on first use. The attribute list
// ends with a null name, and the trailing zeros fill the struct's reserved fields.
const SecretSchema* session_schema() {
  static const SecretSchema schema = {
      deployment::kAppId.data(),
      SECRET_SCHEMA_NONE,
      {
          {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
      },
      0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  return &schema;
}

// Errors are reported without any secret: libsecret's messages carry none.
void report(const char* what, const GError* error) {
  // "no answer" stands in when the call failed without setting a GError, as
  // secret_service_get_sync may leave it in default_collection.
  g_warning("Secret Service: %s failed: %s", what, error ? error->message : "no answer");
}

// When no collection holds the default alias, this returns nothing and sets no error;
// SECRET_COLLECTION_NONE skips loading the collection's items.
GObjectPtr<SecretCollection> default_collection_of(SecretService* service, GCancellable* cancellable,
                                                   GError** error) {
  return adopt(secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE,
                                                cancellable, error));
}

// A cancellable that is cancelled when the call it guards outlives
// LibsecretStore::kCallTimeout.
class Deadline {
 public:
  // watcher_ is declared last, so the mutex, condition and flag it uses already exist when its
  // thread starts.
  Deadline()
      : cancellable_(adopt(g_cancellable_new())), watcher_([this] {
          std::unique_lock lock(mutex_);
          // The predicate absorbs spurious wake-ups, and wait_for returns false only when the full
          // timeout passed while finished_ was still false.
          if (!finished_condition_.wait_for(lock, LibsecretStore::kCallTimeout, [this] { return finished_; })) {
            g_cancellable_cancel(cancellable_.get());
          }
        }) {}
  // Setting finished_ under the lock before notifying keeps the watcher from missing the signal.
  // join() then waits for the watcher to exit, so a call that returns quickly does not wait out
  // the timeout, and cancellable_ is still alive if it gets cancelled.
  ~Deadline() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    finished_condition_.notify_one();
    watcher_.join();
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

  GCancellable* cancellable() const { return cancellable_.get(); }

 private:
  GObjectPtr<GCancellable> cancellable_;
  std::mutex mutex_;
  std::condition_variable finished_condition_;
  bool finished_ = false;
  std::thread watcher_;
};

}  // namespace

SecretStore::Lookup LibsecretStore::lookup() {
  Deadline deadline;
  GError* raw_error = nullptr;
  gchar* secret = secret_password_lookup_sync(session_schema(), deadline.cancellable(), &raw_error, "service",
                                              deployment::kAppId.data(), "account", kAccount, nullptr);
  GErrorPtr error(raw_error);
  // The error is checked before the result, so any GError means Failed. A null result with no
  // error means no item matched.
  if (error) {
    report("look-up", error.get());
    return {Found::Failed, {}};
  }
  if (!secret) return {Found::NoItem, {}};
  // The text is copied into the Lookup before secret_password_free releases libsecret's buffer.
  Lookup found{Found::Secret, secret};
  secret_password_free(secret);
  return found;
}

SecretStore::Stored LibsecretStore::store(std::string_view secret) {
  // Copied because the C call needs a NUL-terminated string, which a string_view does not promise.
  const std::string text(secret);
  Deadline deadline;
  GError* raw_error = nullptr;
  bool stored = secret_password_store_sync(session_schema(), SECRET_COLLECTION_DEFAULT, kItemLabel, text.c_str(),
                                           deadline.cancellable(), &raw_error, "service",
                                           deployment::kAppId.data(), "account", kAccount, nullptr);
  GErrorPtr error(raw_error);
  if (stored) return Stored::Done;
  // A locked collection gets its own outcome so callers can offer to unlock it. g_error_matches is
  // false for a null error, so a failure without a GError goes to Failed.
  if (g_error_matches(error.get(), SECRET_ERROR, SECRET_ERROR_IS_LOCKED)) return Stored::Locked;
  report("store", error.get());
  return Stored::Failed;
}

SecretStore::Cleared LibsecretStore::clear() {
  Deadline deadline;
  GError* raw_error = nullptr;
  bool removed = secret_password_clear_sync(session_schema(), deadline.cancellable(), &raw_error, "service",
                                            deployment::kAppId.data(), "account", kAccount, nullptr);
  GErrorPtr error(raw_error);
  if (error) {
    report("clear", error.get());
    return Cleared::Failed;
  }
  // false with no error means nothing matched the attributes, not that the removal failed.
  return removed ? Cleared::Removed : Cleared::NoItem;
}

SecretStore::Collection LibsecretStore::default_collection() {
  Deadline deadline;
  GError* raw_error = nullptr;
  auto service = adopt(secret_service_get_sync(SECRET_SERVICE_NONE, deadline.cancellable(), &raw_error));
  GErrorPtr error(raw_error);
  if (!service) {
    report("connection", error.get());
    return Collection::Unreachable;
  }
  // A GError out-parameter must point to null before each call, so it is reset after the first
  // error was taken over.
  raw_error = nullptr;
  auto collection = default_collection_of(service.get(), deadline.cancellable(), &raw_error);
  error.reset(raw_error);
  if (error) {
    report("default collection", error.get());
    return Collection::Unreachable;
  }
  // No default alias means no collection to lock or unlock, which is distinct from failing to
  // reach the service.
  if (!collection) return Collection::Absent;
  return secret_collection_get_locked(collection.get()) ? Collection::Locked : Collection::Unlocked;
}

bool LibsecretStore::unlock_default_collection() {
  Deadline deadline;
  // Errors are not collected here; failing to reach the service or the collection just answers
  // false.
  auto service = adopt(secret_service_get_sync(SECRET_SERVICE_NONE, deadline.cancellable(), nullptr));
  if (!service) return false;
  auto collection = default_collection_of(service.get(), deadline.cancellable(), nullptr);
  if (!collection) return false;

  // A one-element list built on the stack, because the unlock call takes a GList of objects; it
  // only has to live for that call.
  GList objects{collection.get(), nullptr, nullptr};
  GError* raw_error = nullptr;
  // The result counts the objects that were unlocked. The list of them is not asked for (nullptr).
  gint unlocked =
      secret_service_unlock_sync(service.get(), &objects, deadline.cancellable(), nullptr, &raw_error);
  GErrorPtr error(raw_error);
  if (error) report("unlock", error.get());
  // A dismissed prompt answers no error and nothing unlocked.
  return unlocked > 0;
}

}  // namespace tevra

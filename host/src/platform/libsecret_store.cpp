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

constexpr const char* kAccount = "session";
constexpr const char* kItemLabel = "tevra session";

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
  g_warning("Secret Service: %s failed: %s", what, error ? error->message : "no answer");
}

GObjectPtr<SecretCollection> default_collection_of(SecretService* service, GError** error) {
  return adopt(secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE,
                                                nullptr, error));
}

// Cancels `cancellable` unless stopped within `timeout`.
class Deadline {
 public:
  Deadline(GCancellable* cancellable, std::chrono::seconds timeout)
      : watcher_([this, cancellable, timeout] {
          std::unique_lock lock(mutex_);
          if (!stopped_condition_.wait_for(lock, timeout, [this] { return stopped_; })) {
            g_cancellable_cancel(cancellable);
          }
        }) {}
  ~Deadline() {
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    stopped_condition_.notify_one();
    watcher_.join();
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable stopped_condition_;
  bool stopped_ = false;
  std::thread watcher_;
};

}  // namespace

SecretStore::Lookup LibsecretStore::lookup() {
  GError* raw_error = nullptr;
  gchar* secret = secret_password_lookup_sync(session_schema(), nullptr, &raw_error, "service",
                                              deployment::kAppId.data(), "account", kAccount, nullptr);
  GErrorPtr error(raw_error);
  if (error) {
    report("look-up", error.get());
    return {Found::Failed, {}};
  }
  if (!secret) return {Found::NoItem, {}};
  Lookup found{Found::Secret, secret};
  secret_password_free(secret);
  return found;
}

SecretStore::Stored LibsecretStore::store(std::string_view secret) {
  const std::string text(secret);
  GError* raw_error = nullptr;
  bool stored = secret_password_store_sync(session_schema(), SECRET_COLLECTION_DEFAULT, kItemLabel, text.c_str(),
                                           nullptr, &raw_error, "service", deployment::kAppId.data(), "account",
                                           kAccount, nullptr);
  GErrorPtr error(raw_error);
  if (stored) return Stored::Done;
  if (g_error_matches(error.get(), SECRET_ERROR, SECRET_ERROR_IS_LOCKED)) return Stored::Locked;
  report("store", error.get());
  return Stored::Failed;
}

SecretStore::Cleared LibsecretStore::clear() {
  GError* raw_error = nullptr;
  bool removed = secret_password_clear_sync(session_schema(), nullptr, &raw_error, "service",
                                            deployment::kAppId.data(), "account", kAccount, nullptr);
  GErrorPtr error(raw_error);
  if (error) {
    report("clear", error.get());
    return Cleared::Failed;
  }
  return removed ? Cleared::Removed : Cleared::NoItem;
}

SecretStore::Collection LibsecretStore::default_collection() {
  GError* raw_error = nullptr;
  auto service = adopt(secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &raw_error));
  GErrorPtr error(raw_error);
  if (!service) {
    report("connection", error.get());
    return Collection::Unreachable;
  }
  raw_error = nullptr;
  auto collection = default_collection_of(service.get(), &raw_error);
  error.reset(raw_error);
  if (error) {
    report("default collection", error.get());
    return Collection::Unreachable;
  }
  if (!collection) return Collection::Absent;
  return secret_collection_get_locked(collection.get()) ? Collection::Locked : Collection::Unlocked;
}

bool LibsecretStore::unlock_default_collection() {
  GError* raw_error = nullptr;
  auto service = adopt(secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &raw_error));
  GErrorPtr error(raw_error);
  if (!service) return false;
  auto collection = default_collection_of(service.get(), nullptr);
  if (!collection) return false;

  auto cancellable = adopt(g_cancellable_new());
  GList objects{collection.get(), nullptr, nullptr};
  raw_error = nullptr;
  gint unlocked = 0;
  {
    Deadline deadline(cancellable.get(), kUnlockTimeout);
    unlocked = secret_service_unlock_sync(service.get(), &objects, cancellable.get(), nullptr, &raw_error);
  }
  error.reset(raw_error);
  if (error) report("unlock", error.get());
  // A dismissed prompt answers no error and nothing unlocked.
  return unlocked > 0;
}

}  // namespace tevra

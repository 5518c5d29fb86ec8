/*
 * Hands out single-use stream tickets. issue draws 32 random bytes, encodes them as unpadded
 * URL-safe base64, and records only the ticket's hash with its session and expiry, all under the
 * mutex. redeem hashes the text it is given, takes that entry out, and returns its session while
 * it is unexpired.
 */
#include "events/stream_tickets.hpp"

#include <sodium.h>

#include <array>

namespace tevra::events {

namespace {

constexpr std::size_t kTicketBytes = 32;
constexpr int kEncoding = sodium_base64_VARIANT_URLSAFE_NO_PADDING;

std::string digest_of(std::string_view ticket) {
  std::array<unsigned char, crypto_generichash_BYTES> digest{};
  crypto_generichash(digest.data(), digest.size(),
                     reinterpret_cast<const unsigned char*>(ticket.data()), ticket.size(), nullptr,
                     0);
  return {digest.begin(), digest.end()};
}

}  // namespace

std::string StreamTickets::issue(const http::Session& session) {
  std::array<unsigned char, kTicketBytes> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  std::string ticket(sodium_base64_ENCODED_LEN(kTicketBytes, kEncoding), '\0');
  sodium_bin2base64(ticket.data(), ticket.size(), bytes.data(), bytes.size(), kEncoding);
  // The encoded length counts a terminating NUL, so cutting at the first NUL leaves only the
  // ticket's characters.
  ticket.resize(ticket.find('\0'));

  auto now = Clock::now();
  std::lock_guard lock(mutex_);
  // Expired tickets are dropped only here, when a new one is issued.
  std::erase_if(by_digest_, [now](const auto& entry) { return entry.second.expires <= now; });
  by_digest_.insert_or_assign(digest_of(ticket), Issued{session, now + kTicketLifetime});
  return ticket;
}

std::optional<http::Session> StreamTickets::redeem(std::string_view ticket) {
  std::lock_guard lock(mutex_);
  auto found = by_digest_.find(digest_of(ticket));
  if (found == by_digest_.end()) return std::nullopt;
  Issued issued = std::move(found->second);
  // The entry is erased before the expiry check, so a found ticket is spent whether or not it is
  // still valid.
  by_digest_.erase(found);
  if (issued.expires <= Clock::now()) return std::nullopt;
  return issued.session;
}

}  // namespace tevra::events

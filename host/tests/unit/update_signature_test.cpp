/*
 * Checks minisign signature handling with key pairs made for the tests. check_package takes our
 * public key, a signature file, the package bytes and manifest version 1.0.15, and returns a
 * verdict. The tests alter the package, the key, the trusted comment or the file's shape, and
 * expect a specific verdict for each. Then they cover public key decoding and how the signed
 * version is read and compared. lines and joined split and rebuild signature files so single lines
 * can be edited.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <string>
#include <vector>

#include "core/update/builtin_update_settings.hpp"
#include "core/update/package_check.hpp"
#include "minisign_keys.hpp"

namespace tevra {
namespace {

using testing::MinisignKeys;

const SemanticVersion kManifestVersion = *parse_semantic_version("1.0.15");
constexpr const char* kPackage = "!<arch>\ndebian-binary   tevra 1.0.15 package bytes";
// A trusted comment of tab-separated fields whose version matches the manifest.
constexpr const char* kSignedComment = "timestamp:1700000000\tfile:tevra_1.0.15_amd64.deb\tversion:1.0.15";

// Signature lines: 0 untrusted comment, 1 signature, 2 trusted comment, 3 global signature.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      out.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return out;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& part : parts) text += part + "\n";
  return text;
}

class PackageSignature : public ::testing::Test {
 protected:
  // The pairs are generated once for the suite and freed after it; other_keys signs what our key
  // must refuse.
  static void SetUpTestSuite() {
    keys = new MinisignKeys;
    other_keys = new MinisignKeys;
  }
  static void TearDownTestSuite() {
    delete keys;
    delete other_keys;
  }

  PackageVerdict check(const std::string& signature, const std::string& package = kPackage) {
    return check_package(keys->public_key(), signature, package, kManifestVersion);
  }

  static MinisignKeys* keys;
  static MinisignKeys* other_keys;
};
MinisignKeys* PackageSignature::keys = nullptr;
MinisignKeys* PackageSignature::other_keys = nullptr;

TEST_F(PackageSignature, AcceptsBothSignedForms) {
  const auto prehashed = keys->sign(kPackage, kSignedComment);
  const auto legacy = keys->sign(kPackage, kSignedComment, /*legacy=*/true);
  // The default form signs a BLAKE2b digest of the package and the legacy form signs the package
  // itself; both verify.
  EXPECT_EQ(parse_signature_file(prehashed)->content, SignedContent::Blake2bDigest);
  EXPECT_EQ(parse_signature_file(legacy)->content, SignedContent::File);
  EXPECT_EQ(check(prehashed), PackageVerdict::Valid);
  EXPECT_EQ(check(legacy), PackageVerdict::Valid);
}

TEST_F(PackageSignature, RefusesAPackageChangedAfterSigning) {
  std::string changed = kPackage;
  // Flipping the low bit of the last byte, or appending a byte, breaks the file signature in both
  // forms.
  changed.back() ^= 1;
  for (bool legacy : {false, true}) {
    const auto signature = keys->sign(kPackage, kSignedComment, legacy);
    EXPECT_EQ(check(signature, changed), PackageVerdict::FileSignatureInvalid) << legacy;
    EXPECT_EQ(check(signature, std::string(kPackage) + "x"), PackageVerdict::FileSignatureInvalid) << legacy;
  }
}

TEST_F(PackageSignature, RefusesAnotherKeysSignatureEvenUnderOurKeyId) {
  const auto foreign = other_keys->sign(kPackage, kSignedComment);
  EXPECT_EQ(check(foreign), PackageVerdict::WrongKey);

  // Our key id spliced into the other key's signature: the id matches, the signature does not.
  auto parsed = *parse_signature_file(foreign);
  const auto ours = keys->public_key();
  auto signature_line = lines(foreign);
  // The decoded signature line is 74 bytes: two algorithm bytes, the 8-byte key id at offset 2,
  // then the 64-byte signature. Our id is written over the other key's.
  std::vector<unsigned char> raw(74);
  std::size_t length = 0;
  ASSERT_EQ(sodium_base642bin(raw.data(), raw.size(), signature_line[1].data(), signature_line[1].size(), nullptr,
                              &length, nullptr, sodium_base64_VARIANT_ORIGINAL),
            0);
  std::copy(ours.key_id.begin(), ours.key_id.end(), raw.begin() + 2);
  // The encoded length counts a terminating NUL, which pop_back removes.
  std::string encoded(sodium_base64_ENCODED_LEN(raw.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), raw.data(), raw.size(), sodium_base64_VARIANT_ORIGINAL);
  encoded.pop_back();
  signature_line[1] = encoded;
  EXPECT_EQ(parse_signature_file(joined(signature_line))->key_id, ours.key_id);
  // With the ids matching, the verdict is FileSignatureInvalid rather than WrongKey, so the
  // signature itself is verified against our key.
  EXPECT_EQ(check(joined(signature_line)), PackageVerdict::FileSignatureInvalid);
  EXPECT_NE(parsed.key_id, ours.key_id);
}

TEST_F(PackageSignature, RefusesAnEditedTrustedComment) {
  // An old release's signature with its version changed by hand.
  auto signature = lines(keys->sign(kPackage, "timestamp:1\tversion:1.0.16"));
  signature[2] = "trusted comment: timestamp:1\tversion:1.0.15";
  EXPECT_EQ(check(joined(signature)), PackageVerdict::CommentSignatureInvalid);
}

TEST_F(PackageSignature, TheSignedVersionMustBeTheManifests) {
  // A different version, no version field, or a version set off by a space instead of a tab each
  // fail. Leading v characters are stripped before comparing.
  EXPECT_EQ(check(keys->sign(kPackage, "timestamp:1\tfile:tevra.deb\tversion:1.0.16")), PackageVerdict::VersionMismatch);
  EXPECT_EQ(check(keys->sign(kPackage, "timestamp:1\tfile:tevra.deb")), PackageVerdict::VersionMissing);
  EXPECT_EQ(check(keys->sign(kPackage, "timestamp:1 version:1.0.15")), PackageVerdict::VersionMissing);
  EXPECT_EQ(check(keys->sign(kPackage, "version:vv1.0.15\tfile:tevra.deb")), PackageVerdict::Valid);
}

TEST_F(PackageSignature, RefusesMalformedSignatures) {
  const auto good = lines(keys->sign(kPackage, kSignedComment));
  auto short_signature = good;
  // Four base64 characters fewer, or more, puts a line three bytes off its expected length.
  short_signature[1].resize(short_signature[1].size() - 4);
  auto long_global = good;
  long_global[3] += "AAAA";
  auto unknown_algorithm = good;
  unknown_algorithm[1][1] = 'X';  // the algorithm's second letter is no longer "d" or "D"
  auto no_trusted_comment = good;
  // The trusted comment line loses its required prefix.
  no_trusted_comment[2] = "comment: " + good[2];

  for (const auto& signature : {short_signature, long_global, unknown_algorithm, no_trusted_comment,
                                std::vector<std::string>(good.begin(), good.begin() + 2)}) {
    EXPECT_EQ(check(joined(signature)), PackageVerdict::MalformedSignature) << joined(signature);
  }
  EXPECT_EQ(check(""), PackageVerdict::MalformedSignature);
  // Windows line ends and a missing final line break are fine.
  std::string crlf;
  for (const auto& line : good) crlf += line + "\r\n";
  EXPECT_EQ(check(crlf), PackageVerdict::Valid);
  EXPECT_EQ(check(joined(good).substr(0, joined(good).size() - 1)), PackageVerdict::Valid);
}

TEST(MinisignPublicKey, DecodesTheKeyFileTextAndRefusesOtherShapes) {
  // Base64 of the text, without the NUL counted by the encoded length.
  const auto encode = [](const std::string& text) {
    std::string base64(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(base64.data(), base64.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    base64.pop_back();
    return base64;
  };
  MinisignKeys keys;
  const auto file = keys.public_key_file();
  // decode_public_key takes the whole key file, comment line included, as base64.
  auto decoded = decode_public_key(encode(file));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->key, keys.public_key().key);

  const auto comment_line = lines(file)[0];
  const auto key_line = lines(file)[1];
  // A key line four characters short, base64 misaligned by a dropped first character, and text
  // that is not base64 are all refused.
  const auto short_key_file = comment_line + "\n" + key_line.substr(0, key_line.size() - 4) + "\n";
  EXPECT_FALSE(decode_public_key(encode(short_key_file)));
  EXPECT_FALSE(decode_public_key(encode(file).substr(1)));
  EXPECT_FALSE(decode_public_key("not base64!"));
  // The key line alone, without its comment line, is not a key file.
  EXPECT_FALSE(parse_public_key_file(key_line));
  EXPECT_FALSE(parse_public_key_file(short_key_file));
}

// The key in the built-in settings decodes without throwing.
TEST(MinisignPublicKey, TheBuiltInKeyDecodes) { EXPECT_NO_THROW(builtin_updater_settings()); }

TEST(SignedVersion, ReadsTheVersionFieldOfATrustedComment) {
  struct Case {
    const char* comment;
    std::optional<std::string> version;
  };
  // The first version field wins even when it is not a full version. A field counts only at the
  // start of the comment or after a tab. Leading v characters are stripped, which leaves nothing
  // for version: and version:v.
  for (const auto& [comment, expected] : std::vector<Case>{
           {"timestamp:1\tfile:a.deb\tversion:1.0.15", "1.0.15"},
           {"version:v1.0.15", "1.0.15"},
           {"version:vvv1.0.15\ttimestamp:1", "1.0.15"},
           {"version:1.0\tversion:1.0.15", "1.0"},
           {"file:version:1.0.15", std::nullopt},
           {"timestamp:1 version:1.0.15", std::nullopt},
           {"version:", std::nullopt},
           {"version:v", std::nullopt},
           {"", std::nullopt},
       }) {
    EXPECT_EQ(signed_version(comment), expected) << comment;
  }
}

TEST(SignedVersion, ComparesAsSemanticVersions) {
  // Build metadata is ignored, but a prerelease, a two-part version or a trailing space makes the
  // versions differ.
  EXPECT_TRUE(same_version("1.0.15", kManifestVersion));
  EXPECT_TRUE(same_version("1.0.15+build.9", kManifestVersion));
  EXPECT_FALSE(same_version("1.0.16", kManifestVersion));
  EXPECT_FALSE(same_version("1.0.15-rc.1", kManifestVersion));
  EXPECT_FALSE(same_version("1.0", kManifestVersion));
  EXPECT_FALSE(same_version("1.0.15 ", kManifestVersion));
}

}  // namespace
}  // namespace tevra

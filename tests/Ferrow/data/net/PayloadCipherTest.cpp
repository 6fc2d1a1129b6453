/*
 * Checks the payload cipher against ciphertexts made outside this code, then by its block
 * structure, its refusals and its choice of key. The vectors hold only for the shipped key, so
 * changing that key means making them anew. Platform's own AES and Base64 calls build the foreign
 * input and open the output independently of the class under test.
 */
#include "Ferrow/data/net/PayloadCipher.h"

#include <gmock/gmock.h>

#include "Platform/core/Crypto.h"
#include "Platform/core/Json.h"
#include "Platform/storage/Settings.h"

namespace {

using namespace Platform;

struct Vector {
  std::string plain;
  std::string cipher;
};

// Enciphered once with `openssl enc -aes-128-ecb -K <key as hex> -nosalt -base64 -A` under the shipped key.
const Vector kVectors[] = {
    {"", "q/5FQaZPq78cXPwRbTan0Q=="},
    {R"({"user_id":1234})", "jJIApmSmpgAxJxFtE2a2n6v+RUGmT6u/HFz8EW02p9E="},
    {R"({"nick":"솔비"})", "fPIRoDyWZ9g0BULB3+CYx/gMPacNOfnPCDd98jZApio="},
    {std::string(32, 'A'), "PtNMF8Gw7RZL3Bg7a4tk3T7TTBfBsO0WS9wYO2uLZN2r/kVBpk+rvxxc/BFtNqfR"},
};

TEST(PayloadCipher, MatchesTheServersCipherBothWays) {
  for (const Vector& vector : kVectors) {
    EXPECT_EQ(NetworkAES128Encryption::EncryptString(vector.plain), vector.cipher) << vector.plain;
    EXPECT_EQ(NetworkAES128Encryption::DecryptString(vector.cipher), vector.plain) << vector.cipher;
  }
}

TEST(PayloadCipher, EnciphersEqualBlocksAlikeAndPadsAWholeBlock) {
  // Padding adds a whole 16-byte block when the text already fills its last one: 32 bytes become
  // 48, and 16 become 32, which Base64 writes as 44 characters.
  const std::string cipher = *Crypto::Base64Decode(NetworkAES128Encryption::EncryptString(std::string(32, 'A')));
  ASSERT_EQ(cipher.size(), 48u);
  EXPECT_EQ(cipher.substr(0, 16), cipher.substr(16, 16));
  EXPECT_EQ(NetworkAES128Encryption::EncryptString(std::string(16, 'x')).size(), 44u);
}

TEST(PayloadCipher, RefusesWhatDoesNotDecipher) {
  const std::string otherKey = Crypto::Base64Encode(Crypto::AesEcbEncrypt("another 16 chars", R"({"code":200})"));
  // The three inputs differ in kind: text outside the Base64 alphabet, a single byte where whole
  // blocks are needed, and whole blocks made under a foreign key.
  for (const std::string& bad : {std::string("not base64!"), std::string("QQ=="), otherKey})
    EXPECT_THROW(NetworkAES128Encryption::DecryptString(bad), FormatError) << bad;
}

TEST(PayloadCipher, TakesItsKeyFromTheSettings) {
  // Just the first 16 of these 23 characters act as the key; deciphering with those alone proves
  // it, which the round trip by itself would not.
  Settings::Override("gameServerPayloadKey", "0123456789abcdefIGNORED");
  EXPECT_EQ(NetworkAES128Encryption::DecryptString(NetworkAES128Encryption::EncryptString("{}")), "{}");
  EXPECT_EQ(
      *Crypto::AesEcbDecrypt("0123456789abcdef", *Crypto::Base64Decode(NetworkAES128Encryption::EncryptString("{}"))),
      "{}");
}

}  // namespace

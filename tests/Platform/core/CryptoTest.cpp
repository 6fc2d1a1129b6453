/*
 * Checks Base64, AES in ECB mode and SHA-256 against fixed values and round trips. Data that
 * cannot be decoded gives an empty optional, while encrypting with a key of the wrong length
 * throws.
 */
#include "Platform/core/Crypto.h"

#include <gmock/gmock.h>

namespace {

using namespace Platform;

TEST(Crypto, Base64DecodesOnlyPaddedStandardText) {
  EXPECT_EQ(Crypto::Base64Encode("\xFB\xFF"), "+/8=");
  EXPECT_EQ(Crypto::Base64Decode("+/8="), "\xFB\xFF");
  EXPECT_EQ(Crypto::Base64Decode(""), "");
  EXPECT_EQ(Crypto::Base64Decode("QUJD"), "ABC");
  EXPECT_EQ(Crypto::Base64Decode("QQ=="), "A");
  // Missing or misplaced padding, a space, the URL alphabet and a trailing newline are each
  // refused.
  for (const char* bad : {"QQ", "QQ=", "Q===", "====", "QU=D", "QU D", "-_8=", "QUJD\n"})
    EXPECT_EQ(Crypto::Base64Decode(bad), std::nullopt) << bad;
}

TEST(Crypto, AesTakesEveryKeyLengthAndRefusesOthers) {
  for (const std::string& key : {std::string(16, 'k'), std::string(24, 'k'), std::string(32, 'k')}) {
    const std::string cipher = Crypto::AesEcbEncrypt(key, "fifteen bytes..");
    // Fifteen bytes and one of padding fill exactly one block.
    EXPECT_EQ(cipher.size(), 16u);
    EXPECT_EQ(Crypto::AesEcbDecrypt(key, cipher), "fifteen bytes..");
  }
  EXPECT_THROW(Crypto::AesEcbEncrypt("short", "x"), std::invalid_argument);
}

TEST(Crypto, AesRefusesWhatIsNotWholeBlocksOrEnds) {
  const std::string key(16, 'k');
  // 27 bytes, padded to two blocks of 16.
  const std::string cipher = Crypto::AesEcbEncrypt(key, "a plain text of some length");
  EXPECT_EQ(Crypto::AesEcbDecrypt(key, ""), std::nullopt);
  EXPECT_EQ(Crypto::AesEcbDecrypt(key, cipher.substr(0, cipher.size() - 1)), std::nullopt);
  // A torn file keeps whole blocks but loses the one with the padding.
  EXPECT_EQ(Crypto::AesEcbDecrypt(key, cipher.substr(0, 16)), std::nullopt);
  // A wrong key shows only through the broken padding it leaves; fixed inputs keep this outcome
  // repeatable.
  EXPECT_EQ(Crypto::AesEcbDecrypt(std::string(16, 'w'), cipher), std::nullopt);
}

TEST(Crypto, Sha256MatchesTheKnownDigest) {
  EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace

#include "core/shared/sha256.h"

#include <gtest/gtest.h>

namespace vevuvi {
namespace {

// The standard's known answers: the empty text, one block, two blocks and a million bytes.
TEST(Sha256Digest, KnownInputs_GiveTheStandardDigests)
{
    const struct {
        QByteArray input;
        const char *hex;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {QByteArray(1'000'000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto &c : cases) {
        const QByteArray digest = sha256Digest(c.input);
        EXPECT_EQ(digest.size(), 32);
        EXPECT_EQ(digest.toHex(), QByteArray(c.hex)) << c.input.left(16).constData();
    }
}

} // namespace
} // namespace vevuvi

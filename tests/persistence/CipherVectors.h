#pragma once

// Known answers made outside the code under test, with the command line tools:
//   K=$(printf '%s' "${KEY_TEXT:0:16}" | iconv -f UTF-8 -t UTF-16LE | xxd -p)   (32 bytes)
//   printf '%s' "$PLAINTEXT" | iconv -f UTF-8 -t UTF-16LE |
//     openssl enc -aes-256-cbc -K $K -iv ${K:0:32} -base64 -A
namespace cipher_vectors {

inline constexpr const char* kKeyText = "{A1B2C3D4-E5F6-4A7B-8C9D-E0F1A2B3C4D5}{B6C7D8E9-F0A1-4B2C-9D3E-F4A5B6C7D8E9}";
inline constexpr const char* kKeyHex = "7b00410031004200320043003300440034002d0045003500460036002d003400";

struct Vector {
  const char* plaintext;
  const char* base64;
};

inline constexpr Vector kVectors[] = {
    {"-3", "7QpkqIqeI0kfwZl4XOyHQg=="},
    {"日本語のテキスト", "KdX/+XvPFO4EL9QconksdG5aEEtz+vGNorSEvOl4kx0="},
    {"\xF0\x9F\x8E\xB2" "d20", "rx5VixSRksUbqZqlVuP4Mg=="},  // U+1F3B2, a surrogate pair
    {"1", "pWlXdEdLs5W4AwK6zvZ6qA=="},
    {"0", "VnTIzziaSbIjNkbgLbFYVQ=="},
};
// The ciphertext of no bytes at all: one block of padding.
inline constexpr const char* kEmptyBase64 = "rr/b0L7fOcgcelxoVYAQ0w==";

}  // namespace cipher_vectors

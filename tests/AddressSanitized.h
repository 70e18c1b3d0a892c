#pragma once

// Whether this build runs under the address sanitizer. Its allocator keeps freed memory aside and is not the one
// mallinfo2 reports on, so the tests that weigh memory leave out those measurements; and it runs the game several
// times slower, so the tests that time a stop allow it more.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitized = true;
#elif defined(__has_feature)
constexpr bool AddressSanitized = __has_feature(address_sanitizer);
#else
constexpr bool AddressSanitized = false;
#endif

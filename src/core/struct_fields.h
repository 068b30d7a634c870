// SPDX-License-Identifier: MIT
// The fields of a plain struct (an aggregate: public fields, no base, no
// constructor) as a tuple of references, in the order they are declared.
// The game's state structs are hashed through this, so a field added to a
// struct is in its fingerprint without a second list to keep.
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace structfields {

// Converts to any field type, so that T{Any{}, ...} tells how many fields
// an aggregate has. Only ever used unevaluated.
struct Any {
  template <typename T>
  operator T&() const;  // NOLINT(google-explicit-constructor)
};

template <typename T, std::size_t... I>
constexpr bool initialisableWith(std::index_sequence<I...>) {
  return requires { T{(static_cast<void>(I), Any{})...}; };
}

// The largest N for which T can be initialised from N values.
template <typename T, std::size_t N = 0>
constexpr std::size_t fieldCount() {
  if constexpr (initialisableWith<T>(std::make_index_sequence<N + 1>{})) {
    return fieldCount<T, N + 1>();
  } else {
    return N;
  }
}

}  // namespace structfields

// Every field of `value`, by reference. Structs of up to twelve fields.
template <typename T>
constexpr auto fieldsOf(T& value) {
  using Plain = std::remove_cv_t<T>;
  static_assert(std::is_aggregate_v<Plain>, "fieldsOf takes a plain struct");
  constexpr std::size_t count = structfields::fieldCount<Plain>();
  static_assert(count >= 1 && count <= 12, "fieldsOf takes one to twelve fields");
  if constexpr (count == 1) {
    auto& [a] = value;
    return std::tie(a);
  } else if constexpr (count == 2) {
    auto& [a, b] = value;
    return std::tie(a, b);
  } else if constexpr (count == 3) {
    auto& [a, b, c] = value;
    return std::tie(a, b, c);
  } else if constexpr (count == 4) {
    auto& [a, b, c, d] = value;
    return std::tie(a, b, c, d);
  } else if constexpr (count == 5) {
    auto& [a, b, c, d, e] = value;
    return std::tie(a, b, c, d, e);
  } else if constexpr (count == 6) {
    auto& [a, b, c, d, e, f] = value;
    return std::tie(a, b, c, d, e, f);
  } else if constexpr (count == 7) {
    auto& [a, b, c, d, e, f, g] = value;
    return std::tie(a, b, c, d, e, f, g);
  } else if constexpr (count == 8) {
    auto& [a, b, c, d, e, f, g, h] = value;
    return std::tie(a, b, c, d, e, f, g, h);
  } else if constexpr (count == 9) {
    auto& [a, b, c, d, e, f, g, h, i] = value;
    return std::tie(a, b, c, d, e, f, g, h, i);
  } else if constexpr (count == 10) {
    auto& [a, b, c, d, e, f, g, h, i, j] = value;
    return std::tie(a, b, c, d, e, f, g, h, i, j);
  } else if constexpr (count == 11) {
    auto& [a, b, c, d, e, f, g, h, i, j, k] = value;
    return std::tie(a, b, c, d, e, f, g, h, i, j, k);
  } else {
    auto& [a, b, c, d, e, f, g, h, i, j, k, l] = value;
    return std::tie(a, b, c, d, e, f, g, h, i, j, k, l);
  }
}

// Calls `visit` on every field of `value`, first to last.
template <typename T, typename Visit>
constexpr void forEachField(T& value, Visit&& visit) {
  std::apply([&visit](auto&... field) { (visit(field), ...); }, fieldsOf(value));
}

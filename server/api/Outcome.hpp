#pragma once
// What a rule or a request step gives back: its value, or the refusal the player reads
// (an HTTP status and a message). Refusals travel as values up to the backend, which rolls
// the transaction back and answers with {"error": {"message": ...}}; only faults of the
// server itself (a failed SQLite call) are thrown.

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace srv {

struct Refusal {
  unsigned status = 409;
  std::string message;

  static Refusal bad_request(std::string m) { return {400, std::move(m)}; }
  static Refusal unauthorized(std::string m) { return {401, std::move(m)}; }
  static Refusal forbidden(std::string m) { return {403, std::move(m)}; }
  static Refusal not_found(std::string m) { return {404, std::move(m)}; }
  // A well-formed request that the game's rules refuse (cannot pay, not ready, ...).
  static Refusal conflict(std::string m) { return {409, std::move(m)}; }
};

template <typename T = void>
class [[nodiscard]] Outcome {
 public:
  template <typename U>
    requires(!std::same_as<std::remove_cvref_t<U>, Refusal> &&
             !std::same_as<std::remove_cvref_t<U>, Outcome> && std::constructible_from<T, U &&>)
  Outcome(U&& value) : v_(std::in_place_index<0>, std::forward<U>(value)) {}
  Outcome(Refusal refusal) : v_(std::in_place_index<1>, std::move(refusal)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& operator*() { return std::get<0>(v_); }
  const T& operator*() const { return std::get<0>(v_); }
  T* operator->() { return &std::get<0>(v_); }
  const T* operator->() const { return &std::get<0>(v_); }
  const Refusal& refusal() const { return std::get<1>(v_); }

 private:
  std::variant<T, Refusal> v_;
};

template <>
class [[nodiscard]] Outcome<void> {
 public:
  Outcome() = default;
  Outcome(Refusal refusal) : refusal_(std::move(refusal)) {}

  bool ok() const { return !refusal_; }
  explicit operator bool() const { return ok(); }
  const Refusal& refusal() const { return *refusal_; }

 private:
  std::optional<Refusal> refusal_;
};

}  // namespace srv

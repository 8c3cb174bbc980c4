#pragma once

// One visitor made of several lambdas, for std::visit: a kind the lambdas do
// not take is a build error.
template <typename... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

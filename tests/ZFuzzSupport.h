#pragma once

#include <juce_core/juce_core.h>

#include <chrono>

/** Seeded random inputs with a time bound: the same inputs on every run, and never more than two
    seconds per call, however slow the sanitizers make the body. */
template <typename Body>
void Zfuzz(juce::int64 seed, int iterations, Body&& body)
{
    juce::Random random(seed);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (int i = 0; i < iterations && std::chrono::steady_clock::now() < deadline; ++i)
        body(random);
}

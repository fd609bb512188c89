#pragma once

namespace halvoro {

// The two languages a practice step can offer to read in.
enum class SampleLanguage { english, primary };

}  // namespace halvoro

#pragma once

// The case conversions. The settings dialog's radio buttons carry the
// numbers as tags, so they stay fixed.
enum class CaseMode : int {
    None = 0,
    Lower = 1,
    Upper = 2,
    Sentence = 3,
    Capitalized = 4,
};

#pragma once

// The case conversions; the numbers are fixed (the settings dialog's radio
// buttons carry them as tags). Any other value converts nothing.
enum CaseMode : int {
    cmNone = 0,
    cmLower = 1,
    cmUpper = 2,
    cmSentence = 3,
    cmCapitalized = 4,
};

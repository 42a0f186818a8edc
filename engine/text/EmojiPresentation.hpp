#pragma once
// Which code points a reader expects in colour: those shown as emoji by default, and
// the pictographs above U+1F000. A following U+FE0F / U+FE0E asks for colour / text.

namespace eng {

bool prefers_emoji_presentation(char32_t cp);

// Code points that belong to the cluster of the one before them (joiners, variation
// selectors, skin tones, tags, combining marks), so they stay in the same font run.
bool joins_previous(char32_t cp);

}  // namespace eng

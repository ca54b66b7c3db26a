// The fifteen item kinds that the counting, analysis and memory trainings show:
// kinds 0 to 9 are animals with a looping animation, 10 to 14 still pictures.
// Every picture is a frame "image%i.png" of the shared sprite sheet.
#pragma once

#include <array>
#include <string>

/// The shared sprite sheet and its texture.
inline constexpr const char* kTrainSheetPlist = "pics/plist/trainlist.plist";
inline constexpr const char* kTrainSheetTexture = "pics/plist/trainlist.png";

struct ItemKind {
  int firstFrame;  ///< number of the kind's picture, "image%i.png"
  int frameCount;  ///< frames of its animation: firstFrame, firstFrame + 2, ...
};

inline constexpr int kAnimalKindCount = 10;
inline constexpr int kItemKindCount = 15;

inline constexpr std::array<ItemKind, kItemKindCount> kItemKinds = {{
    {268, 9},   // 0 sheep
    {287, 9},   // 1 xiniu
    {306, 17},  // 2 utan
    {341, 10},  // 3 hipo
    {362, 9},   // 4 panda
    {381, 14},  // 5 zebra
    {410, 11},  // 6 pig
    {433, 13},  // 7 giraffe
    {460, 11},  // 8 lion
    {483, 12},  // 9 kangaroo
    {508, 1},   // 10 to 14: still pictures
    {510, 1},
    {512, 1},
    {514, 1},
    {516, 1},
}};

/// Fixed-width slots: the animal animations by kind, then the three eye
/// animations of the counting training.
inline constexpr int kAnimationNameWidth = 50;
inline constexpr int kAnimationNameCount = 13;
inline constexpr char kAnimationNames[kAnimationNameCount][kAnimationNameWidth] = {
    "sheep",   "xiniu", "utan",     "hipo",          "panda",         "zebra",         "pig",
    "giraffe", "lion",  "kangaroo", "ani_eye_name1", "ani_eye_name2", "ani_eye_name3",
};
/// The score report's animated figure.
inline constexpr const char* kHappyAnimationName = "ani_ss_name";

/// "image%i.png" for a frame number.
std::string itemFrameName(int frameNumber);
/// The picture of a kind (its first frame); empty for a kind outside the table.
std::string itemKindPictureName(int kind);

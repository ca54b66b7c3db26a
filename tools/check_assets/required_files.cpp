#include "required_files.h"

#include <filesystem>
#include <string_view>

namespace check_assets {
namespace {

// The files the screens, the sound manager and the promotion layers open by
// name. Numbered families (digits, slots) are spelled out so a reader can
// grep for any one of them.
constexpr std::string_view kRequired[] = {
    // Menus, trainings, result and report.
    "qorbul/xl_sy.json",
    "qorbul/xl_lvl.json",
    "qorbul/xl_ss.json",
    "qorbul/xl_fx.json",
    "qorbul/xl_jy.json",
    "qorbul/xl_fire.json",
    "qorbul/xl_gameover.json",
    "qorbul/xl_cz.json",
    "qorbul/xl/xl_jr/qkfx.png",
    "qorbul/xl/xl_jr/qkjy.png",
    "qorbul/xl/xl_jr/qkss.png",
    "qorbul/xl/xl_jr/qkpt.png",
    // Buttons made in code.
    "comm/musicOn.qerva",
    "comm/musicOff.qerva",
    "comm/exit.qerva",
    "comm/exit2.qerva",
    "comm/menu_down1.qerva",
    "comm/menu_down2.qerva",
    // Shared sprite sheet.
    "pics/plist/trainlist.plist",
    "pics/plist/trainlist.png",
    // Feedback, marks, countdown and operator signs.
    "pics/right.png",
    "pics/error.png",
    "pics/xx.png",
    "pics/d0.png",
    "pics/d1.png",
    "pics/d2.png",
    "pics/d3.png",
    "pics/f1.png",
    "pics/f2.png",
    "pics/f3.png",
    "pics/f4.png",
    // More-games hall and button.
    "gmore/dt1.json",
    "gmore/dt2.json",
    "gmore/dt/bg.qvjpg",
    "gmore/dt/button1_1.qerva",
    "gmore/dt/button1_2.qerva",
    "gmore/dt/button2_1.qerva",
    "gmore/dt/button2_2.qerva",
    "gmore/dt/button3.qerva",
    "gmore/dt/x1.qvjpg",
    "gmore/dt/x2.qvjpg",
    "gmore/dt/x3.qvjpg",
    "gmore/dt/x4.qvjpg",
    "gmore/dt/x5.qvjpg",
    "gmore/dt/x6.qvjpg",
    "gmore/dt/x7.qvjpg",
    "gmore/dt/x8.qvjpg",
    "gmore/dt/p1.qvjpg",
    "gmore/dt/p2.qvjpg",
    "gmore/dt/p3.qvjpg",
    "gmore/dt/p4.qvjpg",
    "gmore/dt/p5.qvjpg",
    "gmore/dt/p6.qvjpg",
    "gmore/dt/p7.qvjpg",
    "gmore/dt/p8.qvjpg",
    "gmore/dt/more.qerva",
    "gmore/dt/more_velk.qerva",
    "gmore/dt/button5.qerva",
    // Privacy and agreement buttons.
    "gmore/pr1.png",
    "gmore/agent0.png",
    "gmore/agent1.png",
    // Music, spoken tips and effects.
    "snd/bg.mp3",
    "snd/bg1.mp3",
    "snd/bggame.mp3",
    "snd/tip/0.mp3",
    "snd/tip/1.mp3",
    "snd/tip/2.mp3",
    "snd/tip/3.mp3",
    "snd/go.mp3",
    "snd/right.mp3",
    "snd/error.mp3",
    "raw/sound 3.mp3",
    "raw/sound 4.mp3",
    "raw/win.mp3",
    // Desktop icon.
    "icon/tindrovel.png",
    "icon/tindrovel.svg",
    // Atlases the layouts use for numbers.
    "pics/num_score.png",
    "pics/num_big.png",
    "pics/num_dark.png",
    "pics/num_answer.png",
    "pics/num_small.png",
};

}  // namespace

void checkRequiredFiles(const std::string& root, Report& report) {
  namespace fs = std::filesystem;
  for (std::string_view name : kRequired) {
    const fs::path path = fs::path(root) / std::string(name);
    std::error_code error;
    const bool exists = fs::is_regular_file(path, error);
    if (!exists) {
      report.fail(std::string(name), "missing");
    } else if (fs::file_size(path, error) == 0 || error) {
      report.fail(std::string(name), "empty");
    } else {
      report.pass();
    }
  }
}

}  // namespace check_assets

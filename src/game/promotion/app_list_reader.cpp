/*
 * Turns the answer's text into records and works out page and slot from posid. readAppList passes
 * each member of an object to readMember, then keeps the record only if its members were usable
 * and slotOf finds a place.
 */
#include "game/promotion/app_list_reader.h"

#include <string>

#include "engine/base/log.h"
#include "engine/net/json_document.h"
#include "game/promotion/promo_packages.h"

namespace {

constexpr int kSlotsPerPage = 20;

/// Applies one member to the record; false when it makes the record unusable.
bool readMember(const engine::JsonElement& member, MAppmodel* app) {
  const std::string& name = member.name();
  if (name == "packagename" || name == "iconurl") {
    if (!member.isText()) {
      engine::log("UIDating: %s is not text, the record is skipped", name.c_str());
      return false;
    }
    std::string& field = name == "packagename" ? app->packagename : app->iconurl;
    field = member.text();
    engine::log(name == "packagename" ? "packagename:%s" : "iconurl:%s", field.c_str());
  } else if (name == "posid") {
    app->posid = member.intValue();
    engine::log("posid:%i", app->posid);
  }
  return true;
}

}  // namespace

// Posid 23 gives slot 3. A negative posid leaves a remainder of zero or less, and the negative
// ones end as -1.
int slotOf(const MAppmodel& app) {
  const int slot = app.posid % kSlotsPerPage;
  return slot >= 0 && slot < kHallSlots ? slot : -1;
}

// Everything from 20 up shares page 1, so 45 is there too, in slot 5.
int pageOf(const MAppmodel& app) {
  return app.posid > kSlotsPerPage - 1 ? 1 : 0;
}

bool readAppList(std::string_view text, std::vector<MAppmodel>* apps) {
  const auto document = engine::JsonDocument::parse(text);
  engine::log("UIDating:: ...Json_getItem ");
  if (!document || document->root().size() < 1) return false;
  const engine::JsonElement root = document->root();
  // Cleared only after the checks above, so a failed read keeps the old list.
  apps->clear();
  engine::log("UIDating oba->size:%i", static_cast<int>(root.size()));
  for (const engine::JsonElement& element : root.children()) {
    if (!element.isObject()) {
      engine::log("UIDating: an element of the list is not an object, it is skipped");
      continue;
    }
    MAppmodel app;
    bool usable = true;
    for (const engine::JsonElement& member : element.children()) {
      // readMember stands first so that it still runs, and logs, after an earlier member has
      // failed.
      usable = readMember(member, &app) && usable;
    }
    if (usable && slotOf(app) < 0) {
      engine::log("UIDating: posid %i has no slot, the record is skipped", app.posid);
      usable = false;
    }
    if (usable) apps->push_back(std::move(app));
  }
  return true;
}

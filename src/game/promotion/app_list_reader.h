// Reads the promotion server's answer: a JSON array of objects with the
// members "packagename" (text), "iconurl" (text) and "posid" (integer).
#pragma once

#include <string_view>
#include <vector>

#include "game/promotion/m_appmodel.h"

/// Reads the records of `text` into `apps`, logging each member as it goes.
/// When the text parses and its root has at least one element, `apps` is
/// replaced by the usable records (which may be none) and true is returned;
/// otherwise `apps` is left as it is. Records whose slot (posid % 20) is not
/// 0 to 9, or whose "packagename" or "iconurl" is not text, are skipped with
/// a log line.
bool readAppList(std::string_view text, std::vector<MAppmodel>* apps);

/// The slot of a record in its page, or -1 when it has none.
int slotOf(const MAppmodel& app);
/// The page of a record: 1 from posid 20 on, else 0.
int pageOf(const MAppmodel& app);

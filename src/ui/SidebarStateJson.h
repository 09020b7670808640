#pragma once
// The sidebar's part of the state dump: {"sidebar": ...} with the panel, the items and documents
// in order, the item in hand, the hint controls, the gem in flight and the gems shown in their
// places; null without a sidebar.
#include <nlohmann/json.hpp>

nlohmann::json SidebarStateJson();

// The promotion file's root record: the list of promoted games.
#pragma once

#include <vector>

#include "menus/PromoDataSerializeableScript.h"
#include "platform/nrbf/ClassMap.h"

struct PromoDataSrialized {
  std::vector<PromoDataSerializeableScript> PromoListList;

  bool operator==(const PromoDataSrialized&) const = default;

  /// The record's layout in the promotion file.
  static const nrbf::ClassMap<PromoDataSrialized>& Layout();
};

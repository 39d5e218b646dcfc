/*
 * Describes the root record as one list whose elements use the entry layout, built once on first
 * use.
 */
#include "menus/PromoDataSrialized.h"

#include "state/SaveLibrary.h"

const nrbf::ClassMap<PromoDataSrialized>& PromoDataSrialized::Layout() {
  static const nrbf::ClassMap<PromoDataSrialized> layout =
      nrbf::ClassMap<PromoDataSrialized>("PromoDataSrialized", kSaveLibrary)
          .List("PromoListList", &PromoDataSrialized::PromoListList, PromoDataSerializeableScript::Layout());
  return layout;
}

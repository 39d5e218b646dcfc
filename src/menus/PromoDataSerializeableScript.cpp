/*
 * Ties each field to a named, typed member of the file's record. The names belong to the file
 * format, so changing one breaks the match with saved files.
 */
#include "menus/PromoDataSerializeableScript.h"

#include "state/SaveLibrary.h"

const nrbf::ClassMap<PromoDataSerializeableScript>& PromoDataSerializeableScript::Layout() {
  using P = PromoDataSerializeableScript;
  static const nrbf::ClassMap<P> layout = nrbf::ClassMap<P>("PromoDataSerializeableScript", kSaveLibrary)
                                              .Int32("Id", &P::Id)
                                              .String("gameLink", &P::gameLink)
                                              .Boolean("isPromoClicked", &P::isPromoClicked);
  return layout;
}

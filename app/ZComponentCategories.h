#pragma once

#include <juce_core/juce_core.h>

/** The categories of the component library: the category ids that object definitions carry, with
    their display text ids and the sort order of their branches. The table is constant; any thread
    may read it (the display texts come from the UI text lookup).
*/
constexpr int ZNUM_COMPONENT_CATEGORIES = 57;

/** The category id of definitions that the library never lists. */
inline constexpr const char* ZHIDDEN_CATEGORY = "HIDDEN";

/** The sort order of a branch whose category id is not in the table. */
constexpr int ZUNKNOWN_CATEGORY_ORDER = 900;

struct ZComponentCategory
{
    const char* id;
    int textId;
    int order;
};

/** The row; an empty row (id "", text id 0, order 0) outside 0..56. */
const ZComponentCategory& ZgetComponentCategory(int row) noexcept;

/** How a definition is listed: its main and sub-category branches. */
struct ZCategoryBranches
{
    bool listed = false;        ///< false when either id is "HIDDEN"
    juce::String mainText;      ///< display text (the id itself when it is not in the table)
    int mainOrder = ZUNKNOWN_CATEGORY_ORDER;
    int mainRow = -1;           ///< the row that gave the text, -1 when none
    juce::String subText;
    int subOrder = ZUNKNOWN_CATEGORY_ORDER;
    int subRow = -1;
};

/** Finds the branches of a definition by a scan of the rows in order: at each row a matching id
    takes that row's text and order (replacing an earlier match), and the scan stops after the first
    row at which both are known. So of a repeated id, the row that takes effect depends on where
    the other id was found. */
ZCategoryBranches ZfindComponentCategories(const juce::String& mainId, const juce::String& subId);

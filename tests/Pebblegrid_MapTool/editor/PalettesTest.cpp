/*
 * Tests the panel for choosing a piece and the panel for choosing boosters, which share one window
 * so that typing in one can be checked against the colour keys of the other. A choice made by tap
 * or by OnSelect fills the property rows, and edits there or by key change the chosen piece
 * itself. Results are read from that piece, from the fields and from the icons.
 */
#include "Pebblegrid_InGame/board/BlockDataFactory.h"
#include "Pebblegrid_MapTool/editor/MaptoolBlockSelectPanel.h"
#include "Pebblegrid_MapTool/editor/MaptoolBlockTooglePanel.h"
#include "Pebblegrid_MapTool/editor/PanelBench.h"

namespace Pebblegrid::Maptool {
namespace {

using namespace Kit;

BlockPtr Piece(std::string_view key) { return BlockKey(key).GetNewBlock(); }

// Throws for an unknown name, so that a renamed class fails with a clear message and not through a
// null piece.
BlockPtr PieceOfClass(std::string_view className) {
  for (const BlockPtr& kind : BlockDataFactory::GetAllTypeBlocks())
    if (kind->ClassName() == className) return kind;
  throw std::runtime_error("no such kind");
}

class Palettes : public PanelBench {
protected:
  void SetUp() override {
    Show([this] {
      return Column(Embed<MaptoolBlockSelectPanel>("Pieces").Wide().Tall().Bind(palette),
                    Embed<MaptoolBlockTooglePanel>("Boosters").Wide().Bind(boosters))
          .Size(kToolPanelUnits, 1700);
    });
    boosters->InitBlock({Piece("S2"), Piece("S3")}, ObjectContainer::Shipped());
  }
  std::string Chosen() const { return BlockKey::ToString(*palette->SelectedBlockInfo()); }

  Ref<MaptoolBlockSelectPanel> palette;
  Ref<MaptoolBlockTooglePanel> boosters;
};

TEST_F(Palettes, FieldsAndColourKeysEditTheChosenPiece) {
  palette->InitBlocks({Piece("N:R"), Piece("O1:1"), Piece("F1:1")}, ObjectContainer::Shipped());
  EXPECT_EQ(palette->blockGroups.front()->textGroupName->Text(), "FLOOR");

  Tap("Piece_O1");
  Tap("Property_level", "Next");
  // A crate has no colour, so the key must change nothing; only the step from level 1 to 2 shows
  // in the key below.
  driver.Press(Key::Digit4);
  EXPECT_EQ(Chosen(), "O1:2");

  Tap("Piece_N");
  EXPECT_FALSE(driver.Find("Property_level"));
  const Image& icon = *Part("Piece_N", "Icon").Get<Image>();
  // The sprite is copied, while the icon is a reference, so the later comparisons see the picture
  // change to yellow and back.
  const Sprite red = icon.GetSprite();
  driver.Press(Key::Digit4);
  EXPECT_EQ(Chosen(), "N:Y");
  EXPECT_FALSE(icon.GetSprite() == red);
  Tap("Property_color", "Choice");
  Tap("Property_color", "R");
  EXPECT_EQ(Chosen(), "N:R");
  EXPECT_TRUE(icon.GetSprite() == red);

  // The 2 would turn the piece green if it reached the colour keys. The other booster keeps a
  // count of zero and is therefore missing from the chosen list.
  Enter(Part("Booster_S3", "Count"), "2");
  EXPECT_EQ(Chosen(), "N:R") << "a digit typed into a field is no colour key";
  const std::vector<PreBoosterData> chosen = boosters->GetSelectBlocks();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].block->BlockID(), "S3");
  EXPECT_EQ(chosen[0].count, 2);
}

TEST_F(Palettes, AValueThatALevelCannotStoreIsRefused) {
  struct Case {
    const char *className, *typed;
    int kept;
  };
  // Text arrives a key at a time, so "25" is 2 first and then 25, and 2 is what stays. "-3" leaves
  // the level at the 1 it started from.
  for (const auto& [className, typed, kept] :
       {Case{"Block_ColorBox", "25", 2}, {"Block_Vase", "-3", 1}, {"Block_Box", "3", 3}}) {
    const BlockPtr piece = PieceOfClass(className);
    // Set before the piece is selected, as the panel takes its starting value from the piece.
    piece->level = 1;
    palette->OnSelect(piece);
    Enter(Part("Property_level", "Int"), typed);
    EXPECT_EQ(piece->level, kept) << className;
    // The field must show the level that was kept, not the text that was refused.
    EXPECT_EQ(palette->propertyPanel->GetProperty(0).input_int->Value(), kept) << className;
  }
}

// A kind whose other settings do not read back would have every edit refused.
TEST_F(Palettes, EveryKindHasAnIconAndTakesItsOtherChoices) {
  const std::vector<BlockPtr> kinds = BlockDataFactory::GetAllTypeBlocks();
  for (const BlockPtr& kind : kinds) {
    if (kind->IsHideFromMapTool()) continue;
    SCOPED_TRACE(kind->ClassName());
    const ResourceObject* view = ObjectContainer::Shipped().FindResource(*kind);
    ASSERT_TRUE(view);
    EXPECT_FALSE(kind->GetMaptoolIcon(*view) == Sprite());
    palette->OnSelect(kind);
    for (MaptoolProperty* row : palette->propertyPanel->properties) {
      // Rows that this kind does not use can remain in the list, switched off, and have to be
      // passed over.
      if (!row->GetNode().IsActiveSelf() || row->Field.type != BlockField::Type::Enum) continue;
      // Picks the second option, so the check fails if the old setting was put back.
      row->input_enum->SetValue(1);
      EXPECT_EQ(std::get<std::string>(row->Field.get()), row->Field.options[1]) << row->Field.name;
    }
  }
}

}  // namespace
}  // namespace Pebblegrid::Maptool

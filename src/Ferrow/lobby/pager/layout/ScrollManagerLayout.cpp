#include "Ferrow/lobby/pager/ScrollManager.h"
#include "Platform/scene/Node.h"
#include "Platform/ui/RectMask.h"
#include "Platform/ui/controls/ScrollView.h"
#include "Platform/ui/controls/Scrollbar.h"
#include "Platform/ui/kit/Compose.h"
#include "Platform/ui/kit/Pieces.h"

using namespace Kit;

namespace {

constexpr float kTabBarHeight = 124;
constexpr float kTabIconSize = 78;
constexpr Vec2 kLineSize{4, 70};
constexpr Vec2 kHighlightSize{ScrollManager::kSelectedTabWidth - 8, kTabBarHeight - 12};

struct TabLook {
  const char* name;
  const char* icon;
  const char* term;
};
constexpr TabLook kTabs[ScrollManager::SIZE] = {
    {"TabShop", "lobby/tab_shop", "Lobby_Tab_Shop"},          {"TabRanking", "lobby/tab_ranking", "Lobby_Tab_Ranking"},
    {"TabHome", "lobby/tab_home", "Lobby_Tab_Home"},          {"TabTeam", "lobby/tab_team", "Lobby_Tab_Team"},
    {"TabEpisode", "lobby/tab_episode", "Lobby_Tab_Episode"},
};
constexpr const char* kPageNames[ScrollManager::SIZE] = {"PageShop", "PageRanking", "PageHome", "PageTeam",
                                                         "PageEpisode"};

}  // namespace

Widget ScrollManager::Compose() {
  std::vector<Widget> pages;
  for (int i = 0; i < SIZE; ++i) {
    // Each page clips its own backdrop, which on a tall screen is wider than the page it covers.
    pages.push_back(Frame(kPageNames[i]).With<RectMask>().With<CanvasGroup>().Bind(panelList).Bind(pnCanvasGroup));
  }
  const Widget content = Frame("Pages", {pages});
  const Widget viewport = Frame("Viewport", {content}).Stretch().With<RectMask>();
  // A swipe may start anywhere on a page.
  HitArea(viewport);
  const Widget bar = Frame("Scrollbar").Stretch();

  std::vector<Widget> tabs;
  for (int i = 0; i < SIZE; ++i) {
    const TabLook& look = kTabs[i];
    const Widget icon = Stack(Icon(look.icon, kTabIconSize).Stretch())
                            .Size(kTabIconSize)
                            .Name("Icon")
                            .At(Anchor::kCenter, {0, -10})
                            .Bind(imgBtnIcon);
    const Widget name =
        Number(Term(look.term)).Type(TypeSize::Small).Name("Name").At(Anchor::kBottom, {0, 8}).Bind(txtName);
    tabs.push_back(Tappable(Stack(icon, name).Stretch(), {&ScrollManager::OnClickTab, i})
                       .Name(look.name)
                       .Size(kTabWidth, kTabBarHeight)
                       .At(Anchor::kLeft)
                       .Bind(btnRect));
  }
  std::vector<Widget> lines;
  for (int k = 0; k < SIZE - 1; ++k)
    lines.push_back(Picture("lobby/tab_line").Size(kLineSize.x, kLineSize.y).At(Anchor::kLeft).Bind(imgLine));
  const Widget highlight =
      Picture("lobby/tab_highlight").Size(kHighlightSize.x, kHighlightSize.y).At(Anchor::kLeft).Bind(tabSlider);
  // The five tabs fill a phone's width; on a wider screen they keep their widths, centred on the bar.
  const Widget row = Frame("Row", {highlight, Frame("Lines", {lines}).Stretch(), Frame("Tabs", {tabs}).Stretch()})
                         .Size(kSelectedTabWidth + kTabWidth * (SIZE - 1), kTabBarHeight)
                         .At(Anchor::kCenter);
  // The bar runs from edge to edge of the canvas, whatever its width, on the bottom edge of the safe area.
  const Widget tabBar =
      Frame("TabBar", {Picture("lobby/tab_bar").Stretch(), row}).Wide().Height(kTabBarHeight).At(Anchor::kBottom);

  Node& root = ComposedRoot();
  ScrollView& view = root.Add<ScrollView>();
  view.content = content.Get<RectTransform>();
  view.viewport = viewport.Get<RectTransform>();
  view.horizontal = true;
  view.vertical = false;
  view.inertia = false;
  view.movement = ScrollView::Movement::Clamped;
  scrollView = view;
  Scrollbar& position = bar.GetNode().Add<Scrollbar>();
  position.view = view;
  position.axis = Axis::Horizontal;
  scrollbar = position;
  // The pages take the size of the view they scroll in.
  rectLobby = viewport.Get<RectTransform>();

  return Overlay(viewport, bar, SafeArea(tabBar).Name("TabBar").Bind(trTabBar)).Name("Pager");
}

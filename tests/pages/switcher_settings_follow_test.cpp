// The switcher page's settings views follow changes made elsewhere (the
// remote control calls the same protocol-layer changes with the page's
// context): the open settings sub-page and the camera names dialog show the
// record's new value, the redraw sends nothing, a bar in the operator's hand
// stays with the hand, and a name field being typed in keeps its text.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "switcher/camera_names_dialog.h"
#include "switcher/chroma_key_panel.h"
#include "switcher/luma_key_panel.h"
#include "switcher/pip_panel.h"
#include "switcher/switcher_setup_dialog.h"
#include "switcher/switcher_settings_bitmaps.h"
#include "snapshot_recall.h"
#include "switcher/wipe_pattern_panel.h"
#include "switcher_fixture.h"
#include "switcher_settings_changes.h"
#include "switcher_settings_fixture.h"
#include "switcher_tables.h"

namespace vela::test {
namespace {

namespace changes = switcher_settings_changes;
using changes::Keyer;

// These are the page keys that open the configuration dialog and the camera names dialog.
constexpr int kSetupKey = 1039, kNamesKey = 1210;

// Adds helpers that open the page's settings views and that make changes without going through
// those views, so the tests can check that the views follow.
struct SwitcherSettingsFollow : SwitcherPageFixture {
  // The page with settings sub-page `kind` open (it opens on the transition
  // sub-page).
  QWidget* open_sub_page(SettingsSubPage kind) {
    // The page must be open before a sub-page can be switched on it; the helper returns the
    // sub-page widget now shown.
    open_page();
    page->show_settings_sub_page(kind);
    return page->settings_sub_page();
  }

  CameraNamesDialog* open_names() {
    press(kNamesKey);
    // The cast gives nullptr if the page's dialog is not a CameraNamesDialog, which the tests
    // assert against.
    return qobject_cast<CameraNamesDialog*>(page->camera_names_dialog());
  }

  // A name given by someone other than the dialog, as the remote control
  // gives it.
  void name_elsewhere(int camera_index, const std::u16string& name) {
    // Goes through the protocol layer with the page's own link, names and record changes, so the
    // dialog learns of the name only through the record's change notice.
    switcher_exchanges::name_camera(context->m_link, context->camera_names(), context->record_changes(), camera_index,
                                    name);
  }
};

// Shows each channel as "bar/edit", joined by spaces (for example "16/16 200/200 16/16" after
// green is set to 200), so one string shows whether each bar and its edit agree.
QString bar_and_edit(const ColourBars& bars) {
  QStringList shown;
  for (int c = 0; c < ColourBars::kChannels; ++c) {
    shown << QStringLiteral("%1/%2").arg(bars.bars[c]->value()).arg(bars.edits[c]->text());
  }
  return shown.join(' ');
}

// Gives the indices of the pattern buttons showing the lit bitmap from kWipePatterns, for example
// "5" after pattern 5 is chosen. The cast is not checked, so view must be a WipePatternPanel.
QString lit_patterns(QWidget* view) {
  auto* panel = qobject_cast<WipePatternPanel*>(view);
  QStringList lit;
  for (int t = 0; t < WipePatternPanel::kPatternCount; ++t) {
    if (panel->pattern_button(t)->shown_bitmap_id() == kWipePatterns[static_cast<std::size_t>(t)].lit_bitmap) {
      lit << QString::number(t);
    }
  }
  return lit.join(' ');
}

// Shows the source index, then the colour channels. The cast is not checked, so view must be a
// LumaKeyPanel.
QString luma(QWidget* view) {
  auto* panel = qobject_cast<LumaKeyPanel*>(view);
  return QStringLiteral("source %1, %2")
      .arg(panel->source_list()->currentIndex())
      .arg(bar_and_edit(panel->colour_bars()));
}

// Like luma, with the type list index added; view must be a ChromaKeyPanel.
QString chroma(QWidget* view) {
  auto* panel = qobject_cast<ChromaKeyPanel*>(view);
  return QStringLiteral("source %1, type %2, %3")
      .arg(panel->source_list()->currentIndex())
      .arg(panel->type_list()->currentIndex())
      .arg(bar_and_edit(panel->colour_bars()));
}

// Shows the list indices, then each window bar with its edit text. The two can differ in number:
// PIP Y shows "60/540".
QString pip(QWidget* view) {
  auto* panel = qobject_cast<PipPanel*>(view);
  QStringList shown;
  for (int i = 0; i < PipPanel::kListCount; ++i) shown << QString::number(panel->list(i)->currentIndex());
  for (int v = 0; v < PipPanel::kWindowValueCount; ++v) {
    shown << QStringLiteral("%1/%2").arg(panel->window_bar(v)->value()).arg(panel->window_edit(v)->text());
  }
  return shown.join(' ');
}

using Change = std::function<bool(LinkSession&, SwitcherState&, RecordChanges&)>;

// Describes one change made elsewhere: the sub-page to open, the change itself, how to read the
// view, and the text expected before and after.
struct FollowCase {
  const char* what;
  SettingsSubPage kind;
  Change change;
  QString (*shown)(QWidget*);
  QString before, after;
};

TEST_F(SwitcherSettingsFollow, TheOpenSubPageShowsAChangeMadeElsewhereAndSendsNothingForIt) {
  // Each before text is the view of a default SwitcherState. Note that chroma type 1 moves the 220
  // from the third channel to the second, and that PIP width and X stay at 0/0.
  const FollowCase cases[] = {
      {"wipe pattern", SettingsSubPage::Transition,
       [](LinkSession& l, SwitcherState& s, RecordChanges& c) { return changes::set_wipe_pattern(l, s, c, 5); },
       lit_patterns, "0", "5"},
      {"luma source", SettingsSubPage::LumaKey,
       [](LinkSession& l, SwitcherState& s, RecordChanges& c) {
         // Setting the luma source to 4 leaves the channels at their starting 16.
         return changes::set_keyer_source(l, s, c, Keyer::Luma, 4);
       },
       luma, "source 0, 16/16 16/16 16/16", "source 4, 16/16 16/16 16/16"},
      // Only the channel changed moves: the others keep their opening values.
      {"luma green", SettingsSubPage::LumaKey,
       [](LinkSession& l, SwitcherState& s, RecordChanges& c) { return changes::set_luma_colour(l, s, c, 1, 200); },
       luma, "source 0, 16/16 16/16 16/16", "source 0, 16/16 200/200 16/16"},
      {"chroma source", SettingsSubPage::ChromaKey,
       [](LinkSession& l, SwitcherState& s, RecordChanges& c) {
         // kMp shows as index 10 in the chroma source list.
         return changes::set_keyer_source(l, s, c, Keyer::Chroma, source_list::kMp);
       },
       chroma, "source 0, type 0, 32/32 32/32 220/220", "source 10, type 0, 32/32 32/32 220/220"},
      {"chroma type", SettingsSubPage::ChromaKey,
       [](LinkSession& l, SwitcherState& s, RecordChanges& c) { return changes::set_chroma_type(l, s, c, 1); }, chroma,
       "source 0, type 0, 32/32 32/32 220/220", "source 0, type 1, 32/32 220/220 32/32"},
      {"chroma blue", SettingsSubPage::ChromaKey,
       [](LinkSession& l, SwitcherState& s, RecordChanges& c) { return changes::set_chroma_colour(l, s, c, 2, 99); },
       chroma, "source 0, type 0, 32/32 32/32 220/220", "source 0, type 0, 32/32 32/32 99/99"},
      {"PIP source", SettingsSubPage::Pip,
       [](LinkSession& l, SwitcherState& s, RecordChanges& c) { return changes::set_pip_list(l, s, c, 0, 3); }, pip,
       "0 0 0 0 0/0 0/0 0/0", "3 0 0 0 0/0 0/0 0/0"},
      {"PIP border colour", SettingsSubPage::Pip,
       [](LinkSession& l, SwitcherState& s, RecordChanges& c) { return changes::set_pip_list(l, s, c, 2, 3); }, pip,
       "0 0 0 0 0/0 0/0 0/0", "0 0 3 0 0/0 0/0 0/0"},
      {"PIP border width", SettingsSubPage::Pip,
       [](LinkSession& l, SwitcherState& s, RecordChanges& c) { return changes::set_pip_list(l, s, c, 3, 15); }, pip,
       "0 0 0 0 0/0 0/0 0/0", "0 0 0 15 0/0 0/0 0/0"},
      {"PIP Y", SettingsSubPage::Pip,
       [](LinkSession& l, SwitcherState& s, RecordChanges& c) { return changes::set_pip_window(l, s, c, 1, 60); }, pip,
       "0 0 0 0 0/0 0/0 0/0", "0 0 0 0 0/0 60/540 0/0"},
  };
  start();
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Resetting the record and reopening the sub-page gives every case the same before text,
    // whatever the previous case changed.
    context->switcher() = SwitcherState{};
    QWidget* view = open_sub_page(c.kind);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(c.shown(view).toStdString(), c.before.toStdString());
    // Counting the commands first shows that the redraw triggered by the change sends nothing of
    // its own.
    const std::size_t sent_before = commands_so_far().size();

    // The change goes through the page's link and record notices, never through the view, and
    // returns true when it is made.
    ASSERT_TRUE(c.change(context->m_link, context->switcher(), context->record_changes()));
    EXPECT_EQ(c.shown(view).toStdString(), c.after.toStdString());
    EXPECT_EQ(commands_so_far().size(), sent_before + 1) << "the change's own frame and nothing more";
  }
}

// A snapshot recalled (from the remote control or the snapshot window) is
// another change made elsewhere: its settings steps tell the sub-page.
TEST_F(SwitcherSettingsFollow, TheOpenSubPageShowsARecalledSnapshotsSettings) {
  start();
  QWidget* view = open_sub_page(SettingsSubPage::Pip);
  const DeviceEntry& device = *context->m_link.current_device();
  // The snapshot is taken from the current records, then three PIP fields are altered so the
  // recall has values to apply.
  Snapshot snapshot = take_snapshot(context->records(), device.type, device.id, "pip", "2026-12-13T09:00:00Z");
  snapshot.switcher.pip_source = 5;
  snapshot.switcher.pip_border_width = 7;
  snapshot.switcher.pip_width = 1600;
  RecallCursor recall(recall_steps(context->m_link, context->records(), context->record_changes(), snapshot));
  // run_next is called until it returns false, running every recall step; finished() then confirms
  // the recall reached its end.
  while (recall.run_next()) {
  }
  ASSERT_TRUE(recall.finished());
  // Source 5 and border width 7 show in lists 0 and 3. The width of 1600 shows as bar 100 with
  // edit 1600.
  EXPECT_EQ(pip(view).toStdString(), "5 0 0 7 0/0 0/0 100/1600");
}

TEST_F(SwitcherSettingsFollow, ABarInTheOperatorsHandKeepsTheHandsPosition) {
  start();
  auto* panel = qobject_cast<PipPanel*>(open_sub_page(SettingsSubPage::Pip));
  ASSERT_NE(panel, nullptr);
  TrackBar* held = panel->window_bar(0);
  // The bar is set to 30 before the press, so 30 is the hand's position. Pressing on the handle's
  // centre makes isSliderDown true.
  held->setValue(30);
  QTest::mousePress(held, Qt::LeftButton, {}, SwitcherSettingsFixture::handle_centre(held));
  ASSERT_TRUE(held->isSliderDown());

  // X is moved to 100 while its bar is held, and the free window value 2 is moved to 50.
  changes::set_pip_window(context->m_link, context->switcher(), context->record_changes(), 0, 100);
  changes::set_pip_window(context->m_link, context->switcher(), context->record_changes(), 2, 50);
  EXPECT_EQ(held->value(), 30) << "the held bar stays with the hand";
  // The held bar's edit still reads 0: neither the remote 100 nor the hand's 30 has reached it
  // yet.
  EXPECT_EQ(panel->window_edit(0)->text(), "0");
  EXPECT_EQ(panel->window_bar(2)->value(), 50) << "a bar not held follows";
  // The free bar's 50 shows as 800 in its edit, sixteen to a step.
  EXPECT_EQ(panel->window_edit(2)->text(), "800");

  QTest::mouseRelease(held, Qt::LeftButton, {}, SwitcherSettingsFixture::handle_centre(held));
  // On release, the hand's 30 wins over the remote 100: the record holds 30 * 16 = 480, and the
  // edit shows it.
  EXPECT_EQ(context->switcher().pip_x, 30 * 16) << "let go, the hand's position is sent and kept";
  EXPECT_EQ(panel->window_edit(0)->text(), "480");
}

// Gives the resolution index, the rates and the window input indices, joined by spaces; rates and
// windows are counted from 1.
QString configuration(const SwitcherSetupDialog* dialog) {
  QStringList shown{QString::number(dialog->resolution_list()->currentIndex())};
  for (int r = 1; r <= SwitcherSetupDialog::kRateCount; ++r) shown << dialog->rate_edit(r)->text();
  for (int w = 1; w <= SwitcherSetupDialog::kWindowCount; ++w)
    shown << QString::number(dialog->window_input_list(w)->currentIndex());
  return shown.join(' ');
}

TEST_F(SwitcherSettingsFollow, TheConfigurationDialogShowsSettingsGivenElsewhere) {
  start();
  open_page();
  press(kSetupKey);
  auto* dialog = qobject_cast<SwitcherSetupDialog*>(page->configuration_dialog());
  ASSERT_NE(dialog, nullptr);
  // With the default record: resolution 0, every rate 0.1, and every window on source 0.
  EXPECT_EQ(configuration(dialog).toStdString(), "0 0.1 0.1 0.1 0 0 0 0 0 0 0 0");
  const std::size_t sent_before = commands_so_far().size();

  SwitcherState& state = context->switcher();
  RecordChanges& notices = context->record_changes();
  // These set resolution 4, rate 2 to 25 tenths and window 8 to MP, which the dialog shows as "4",
  // "2.5" in the second rate and "10" in the last window.
  changes::set_output_resolution(context->m_link, state, notices, 4);
  changes::set_slider_rate(context->m_link, state, notices, 2, 25);
  changes::set_window_input(context->m_link, state, notices, 8, source_list::kMp);
  EXPECT_EQ(configuration(dialog).toStdString(), "4 0.1 2.5 0.1 0 0 0 0 0 0 0 10");
  EXPECT_EQ(commands_so_far().size(), sent_before + 3) << "the changes' own frames and nothing more";

  // The click steps from the shown 2.5, so slider_rate_tenths[1], which holds rate 2 counted from
  // 0, becomes 26.
  QTest::mouseClick(dialog->rate_button(2, true), Qt::LeftButton);
  EXPECT_EQ(dialog->rate_edit(2)->text(), "2.6") << "the operator steps on from the rate shown";
  EXPECT_EQ(state.slider_rate_tenths[1], 26);
}

TEST_F(SwitcherSettingsFollow, TheCameraNamesDialogShowsNamesGivenElsewhereButNotOverTyping) {
  start();
  open_page();
  CameraNamesDialog* dialog = open_names();
  ASSERT_NE(dialog, nullptr);
  // Making the dialog the active window lets focus given to its fields take effect; the hasFocus
  // check below depends on it.
  dialog->activateWindow();
  QApplication::setActiveWindow(dialog);
  const std::size_t sent_before = commands_so_far().size();

  // A field nobody is editing takes the given name at once.
  name_elsewhere(2, u"REMOTE");
  EXPECT_EQ(dialog->name_edit(2)->text(), "REMOTE");

  // A draft left in one field, then typing in another.
  QLineEdit* draft = dialog->name_edit(7);
  draft->setFocus();
  QTest::keyClicks(draft, "DRAFT");
  QLineEdit* typing = dialog->name_edit(4);
  typing->setFocus();
  ASSERT_TRUE(typing->hasFocus());
  QTest::keyClicks(typing, "TYP");

  // Field 4 has focus and typed text, so "OVER" does not replace it. Field 2 is not being edited,
  // so it takes "AGAIN".
  name_elsewhere(4, u"OVER");
  name_elsewhere(2, u"AGAIN");
  EXPECT_EQ(typing->text(), "TYP") << "the field being typed in keeps its text";
  EXPECT_EQ(draft->text(), "DRAFT") << "a name nobody changed is left as it is";
  EXPECT_EQ(dialog->name_edit(2)->text(), "AGAIN");

  // Field 7 has lost focus to field 4, so the name given for camera 7 replaces its draft.
  name_elsewhere(7, u"MP");
  EXPECT_EQ(draft->text(), "MP") << "a draft not being typed gives way to a name given elsewhere";
  // Four names were given and four frames went out; the dialog's updates sent none.
  EXPECT_EQ(commands_so_far().size(), sent_before + 4) << "the names' own frames and nothing more";
}

}  // namespace
}  // namespace vela::test

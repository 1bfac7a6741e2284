#pragma once
// A key of the program or preview bus: its picture (the source number on a
// white, red or green face), the camera's name under the number when one
// was sent, and while lit a "PGM" or "PVW" tag, so that which bus a lit
// key is on never rests on its colour alone. Name and tag sit on dark
// plates of their own, readable on any face.
#include <QString>

#include "skin_button.h"
#include "switcher/switcher_keys.h"

namespace vela {

class BusKey : public SkinButton {
  Q_OBJECT
 public:
  explicit BusKey(QWidget* parent);

  // The camera's name; empty: none, and the key looks as the picture alone.
  void set_camera_name(const QString& name);
  const QString& camera_name() const { return m_camera_name; }
  // The name as printed under the number: elided to fit the key.
  QString name_caption() const;

  void set_tally(switcher_keys::Tally tally);
  switcher_keys::Tally tally() const { return m_tally; }
  // "PGM", "PVW", or empty while unlit.
  QString tally_marker() const;

  // The colours of the name and the tag and of the plates behind them.
  static QColor caption_ink();
  static QColor caption_plate();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_camera_name;
  switcher_keys::Tally m_tally = switcher_keys::Tally::None;
};

}  // namespace vela

#pragma once

#include <QFont>

class QTextEdit;
class QWidget;

namespace vireo {

// The dialogs' typefaces, sized in pixels so that the designed layouts keep their size on
// any screen. Liberation Sans stands in for Tahoma, Liberation Mono for Lucida Console.
QFont FormFont();                    // the dialogs' own font, 11 px
QFont LabelFont(bool bold = false);  // the About box's labels, 13 px
QFont HelpTextFont();                // the help texts, monospaced 16 px

// Shows a text's selection in the same colours whether or not the text has the focus, so
// that a match found from the find dialog stays visible.
void KeepSelectionVisible(QTextEdit* edit);

}  // namespace vireo

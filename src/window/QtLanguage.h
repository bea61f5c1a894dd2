#pragma once

// Qt's own texts (the buttons of message boxes, the labels of the file dialogs) in the window's language,
// Russian, from the system's Qt translations. Installs them once per run; returns whether they were found
// (without them Qt's English texts stay).
bool installQtTranslations();

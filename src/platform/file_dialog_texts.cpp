/*
 * Supplies Chinese texts for Qt's file dialog, its file model, icon provider, standard buttons and
 * line-edit menu through a translator that looks up the exact pair of translation context and
 * source text in a fixed table. An instance installs itself on the application when constructed
 * and removes itself when destroyed, so only widgets that ask for their texts while it lives get
 * the Chinese ones. Pairs not in the table give an empty QString, which Qt treats as "no
 * translation here".
 */
#include "platform/file_dialog_texts.h"

#include <QCoreApplication>
#include <cstring>

namespace {

// One table row: the context and source text Qt passes to translate(), and the replacement
// returned for that exact pair.
struct Text {
    const char* context;
    const char* source;
    // Converted with QString::fromUtf8 in translate().
    const char* chinese;
};

// Qt's source texts as the file dialog, its file model, the line edit's menu and the message
// boxes it opens ask for them.
constexpr Text Texts[] = {
    {"QFileDialog", "Look in:", "查找范围:"},
    {"QFileDialog", "Back", "后退"},
    {"QFileDialog", "Go back", "后退"},
    {"QFileDialog", "Forward", "前进"},
    {"QFileDialog", "Go forward", "前进"},
    {"QFileDialog", "Parent Directory", "向上一级"},
    {"QFileDialog", "Go to the parent directory", "向上一级"},
    {"QFileDialog", "Create New Folder", "新建文件夹"},
    {"QFileDialog", "Create a New Folder", "新建文件夹"},
    {"QFileDialog", "List View", "列表"},
    {"QFileDialog", "Change to list view mode", "以列表显示"},
    {"QFileDialog", "Detail View", "详细信息"},
    {"QFileDialog", "Change to detail view mode", "以详细信息显示"},
    {"QFileDialog", "Sidebar", "位置"},
    {"QFileDialog", "List of places and bookmarks", "位置和书签"},
    {"QFileDialog", "Files", "文件"},
    {"QFileDialog", "File &name:", "文件名(&N):"},
    {"QFileDialog", "Directory:", "文件夹:"},
    {"QFileDialog", "Files of type:", "文件类型:"},
    {"QFileDialog", "&Open", "打开(&O)"},
    {"QFileDialog", "&Save", "保存(&S)"},
    {"QFileDialog", "&Choose", "选择(&C)"},
    {"QFileDialog", "Open", "打开"},
    {"QFileDialog", "Save As", "另存为"},
    {"QFileDialog", "Find Directory", "浏览文件夹"},
    {"QFileDialog", "&Rename", "重命名(&R)"},
    {"QFileDialog", "&Delete", "删除(&D)"},
    {"QFileDialog", "Show &hidden files", "显示隐藏的文件(&H)"},
    {"QFileDialog", "&New Folder", "新建文件夹(&N)"},
    {"QFileDialog", "New Folder", "新建文件夹"},
    {"QFileDialog", "Recent Places", "最近访问的位置"},
    {"QFileDialog", "Show ", "显示"},
    {"QFileDialog", "All Files (*)", "所有文件 (*)"},
    {"QFileDialog", "Delete", "删除"},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\n找不到文件夹。\n请检查文件夹名称是否正确。"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\n找不到文件。\n请检查文件名是否正确。"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 已存在。\n要替换它吗？"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "“%1”有写保护。\n仍要删除吗？"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "确实要删除“%1”吗？"},
    {"QFileDialog", "Could not delete directory.", "无法删除文件夹。"},
    {"QFileSystemModel", "Name", "名称"},
    {"QFileSystemModel", "Size", "大小"},
    {"QFileSystemModel", "Type", "类型"},
    {"QFileSystemModel", "Kind", "类型"},
    {"QFileSystemModel", "Date Modified", "修改日期"},
    {"QFileSystemModel", "Computer", "计算机"},
    {"QFileSystemModel", "My Computer", "计算机"},
    {"QFileSystemModel", "Invalid filename", "无效的文件名"},
    {"QFileSystemModel",
     "<b>The name \"%1\" cannot be used.</b><p>Try using another name, with fewer characters "
     "or no punctuation marks.",
     "<b>不能使用名称“%1”。</b><p>请换一个字符更少或不含标点的名称。"},
    {"QAbstractFileIconProvider", "Drive", "驱动器"},
    {"QAbstractFileIconProvider", "Folder", "文件夹"},
    {"QAbstractFileIconProvider", "File Folder", "文件夹"},
    {"QAbstractFileIconProvider", "Shortcut", "快捷方式"},
    {"QAbstractFileIconProvider", "Alias", "快捷方式"},
    {"QAbstractFileIconProvider", "%1 File", "%1 文件"},
    {"QAbstractFileIconProvider", "File", "文件"},
    {"QAbstractFileIconProvider", "Unknown", "未知"},
    {"QPlatformTheme", "OK", "确定"},
    {"QPlatformTheme", "Cancel", "取消"},
    {"QPlatformTheme", "&Yes", "是(&Y)"},
    {"QPlatformTheme", "&No", "否(&N)"},
    {"QPlatformTheme", "Open", "打开"},
    {"QPlatformTheme", "Save", "保存"},
    {"QLineEdit", "&Undo", "撤消(&U)"},
    {"QLineEdit", "&Redo", "重做(&R)"},
    {"QLineEdit", "Cu&t", "剪切(&T)"},
    {"QLineEdit", "&Copy", "复制(&C)"},
    {"QLineEdit", "&Paste", "粘贴(&P)"},
    {"QLineEdit", "Delete", "删除"},
    {"QLineEdit", "Select All", "全选"},
    {"QLineEdit", "&Select All", "全选(&A)"},
};

}  // namespace

FileDialogTexts::FileDialogTexts() {
    // Qt consults the most recently installed translator first, so this table takes precedence
    // over translators installed before it.
    QCoreApplication::installTranslator(this);
}

FileDialogTexts::~FileDialogTexts() {
    // Removing it here keeps the application from holding a pointer to a destroyed translator.
    QCoreApplication::removeTranslator(this);
}

// Disambiguation and plural count are ignored: every variant of a source text gets the same
// replacement.
QString FileDialogTexts::translate(const char* context, const char* sourceText, const char*,
                                   int) const {
    // A null context or source text returns no translation rather than reaching strcmp with a null
    // pointer.
    if (!context || !sourceText) return {};
    // Linear search where the first match wins; the context tells apart texts that repeat, so
    // "Delete" under QFileDialog and under QLineEdit are separate rows.
    for (const Text& t : Texts) {
        if (std::strcmp(t.context, context) == 0 && std::strcmp(t.source, sourceText) == 0)
            return QString::fromUtf8(t.chinese);
    }
    // An empty result sends Qt on to other installed translators, and finally to the source text
    // itself.
    return {};
}

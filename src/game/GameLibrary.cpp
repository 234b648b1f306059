// The game library's anchor: keeps the library non-empty while its folders fill up.
namespace outskirts {
int gameLibraryAnchor = 0;
}

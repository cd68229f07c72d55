# The Debian package of the suite, made by CPack from the install rules; tools/package builds
# it in a release build installed under /usr and checks it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zyn-suite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zyn suite developers")
set(CPACK_PACKAGE_CONTACT "The Zyn suite developers <developers@zynsuite.net>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "script library manager with a plain-text editor")
set(CPACK_PACKAGE_DESCRIPTION
  "The Zyn suite keeps a library of source scripts and edits plain text.\n"
  "\n"
  "The Script Manager (scripts) keeps scripts with their name, description,\n"
  "revision, date, script type and source text, with lists, forms, locators,\n"
  "a text search, import and export and printed reports.\n"
  "\n"
  "ZynEdit is a multiple-document plain-text editor with word wrap, undo,\n"
  "key tables, bookmarks, search and replace, split views and printing.\n"
  "URLGO hands an address to the desktop's open action, and ZynHelp shows\n"
  "the suite's help pages.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# The shared libraries the programs link come from dpkg-shlibdeps. Two needs it cannot see:
# Qt loads its platform plugins at run time, and URLGO starts xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)

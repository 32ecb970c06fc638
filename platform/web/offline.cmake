# Finishes the site folder SITE (cmake -DSITE=folder -P offline.cmake): writes the service worker,
# named for the contents of the files it keeps, so that any change to one of them gives a new
# version; then the compressed copies of the page's files beside them (NAME.gz and NAME.br), as
# many static hosts send them to a browser that takes them, and as scripts/web.sh serve does.
file(READ ${CMAKE_CURRENT_LIST_DIR}/sw.js worker)
string(REGEX MATCH "const files = \\[[^]]*\\]" list "${worker}")
string(REGEX MATCHALL "\"[^\"]+\"" files "${list}")
set(sums)
set(kept)
foreach(quoted IN LISTS files)
  string(REPLACE "\"" "" name ${quoted})
  if(NOT name STREQUAL "./")
    file(SHA256 ${SITE}/${name} sum)
    string(APPEND sums "${name} ${sum}\n")
    list(APPEND kept ${name})
  endif()
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 version)
string(REPLACE "@VERSION@" ${version} worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
file(RENAME ${SITE}/sw.js.new ${SITE}/sw.js)

# The pictures are compressed already: a copy would gain nothing. A copy is written beside its
# file under another name first, so that a server never sends one half written, and each is made
# afresh, so that none is older than its file (gzip -n: no name or time in it, the same bytes for
# the same file).
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli REQUIRED)
foreach(name IN LISTS kept ITEMS sw.js)
  if(NOT name MATCHES "\\.png$")
    execute_process(COMMAND ${GZIP} -9 -n -c ${SITE}/${name} OUTPUT_FILE ${SITE}/${name}.gz.new COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${SITE}/${name}.gz.new ${SITE}/${name}.gz)
    execute_process(COMMAND ${BROTLI} -q 11 -c ${SITE}/${name} OUTPUT_FILE ${SITE}/${name}.br.new COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${SITE}/${name}.br.new ${SITE}/${name}.br)
  endif()
endforeach()

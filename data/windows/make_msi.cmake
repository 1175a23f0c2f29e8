# Builds the Windows Installer package from an install tree (cmake -P; the `msi` target runs it):
#   cmake -DWIXL=... -DSTAGE=DIR -DICON=FILE -DVERSION=X.Y.Z -DPUBLISHER=... -DOUTPUT=FILE.msi
#         -P make_msi.cmake
# The product code is made from the version (a name-based UUID under the fixed upgrade code):
# each version gets its own, and building one version twice gives the same.
foreach(name WIXL STAGE ICON VERSION PUBLISHER OUTPUT)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "make_msi.cmake needs -D${name}=...")
  endif()
endforeach()
set(wxs ${CMAKE_CURRENT_LIST_DIR}/wendlow.wxs)
file(READ ${wxs} source)
string(REGEX MATCH "UpgradeCode=\"([0-9A-F-]+)\"" found "${source}")
if(NOT found)
  message(FATAL_ERROR "${wxs} has no UpgradeCode")
endif()
string(UUID product_code NAMESPACE ${CMAKE_MATCH_1} NAME "Wendlow ${VERSION}" TYPE SHA1 UPPER)
# wixl takes the files' names relative to where it runs: the staging tree, with the icon in it.
file(COPY_FILE ${ICON} ${STAGE}/wendlow.ico)
execute_process(COMMAND ${WIXL} -a x64 -o ${OUTPUT} -D Version=${VERSION}
    -D ProductCode=${product_code} -D "Publisher=${PUBLISHER}" ${wxs}
  WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "wixl could not build ${OUTPUT}")
endif()

# Read by cpack as it starts: the package's files, and the changelog's date, carry the date
# of the last commit (CPack's DEB generator dates every file by SOURCE_DATE_EPOCH).
include(${CPACK_MANDATOS_FONTE}/cmake/data_fonte.cmake)
data_fonte(${CPACK_MANDATOS_FONTE})

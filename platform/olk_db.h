#ifndef OLK_DB_H
#define OLK_DB_H

#ifdef __cplusplus
extern "C" {
#endif

struct olk_db_private;

/* One open database file and the result of its last read. */
typedef struct olk_db_t {
    char **result;  /* row 0: column names; rows 1..row: data; row-major, row * column + c */
    int row;        /* data rows of the last read */
    int column;     /* columns of the last read */
    struct olk_db_private *d;
} olk_db_t;

#pragma pack(push, 1)
/* One column of a table to create; 31 bytes, laid out back to back. */
typedef struct olk_db_column_t {
    char name[20];      /* NUL-padded */
    char type[10];      /* NUL-padded SQL type */
    unsigned char key;  /* 1: integer key that the database fills when NULL is inserted */
} olk_db_column_t;
#pragma pack(pop)

/* Every function returns 0 on success and non-zero on failure. */
int olk_db_new(olk_db_t **db, const char *path);
int olk_open_db(olk_db_t *db);
int olk_is_db_table_exist(olk_db_t *db, const char *schema, const char *table, unsigned char *exist);
int olk_create_db_table(olk_db_t *db, const char *table, const olk_db_column_t *columns, int count);
int olk_read_from_db(olk_db_t *db, const char *statement);
int olk_write_to_db(olk_db_t *db, const char *statement);
int olk_close_db(olk_db_t *db);
int olk_db_release(olk_db_t *db);

#ifdef __cplusplus
}
#endif

#endif

#pragma once
// QM_FOR_EACH(macro, context, a, b, c) expands to
//   macro(context, a) macro(context, b) macro(context, c)
// for up to 256 items; the name tables of enums and routine methods use it.

#define QM_FOR_EACH_PARENS ()
#define QM_FOR_EACH_EXPAND(...) QM_FOR_EACH_EXPAND4(QM_FOR_EACH_EXPAND4(QM_FOR_EACH_EXPAND4(QM_FOR_EACH_EXPAND4(__VA_ARGS__))))
#define QM_FOR_EACH_EXPAND4(...) QM_FOR_EACH_EXPAND3(QM_FOR_EACH_EXPAND3(QM_FOR_EACH_EXPAND3(QM_FOR_EACH_EXPAND3(__VA_ARGS__))))
#define QM_FOR_EACH_EXPAND3(...) QM_FOR_EACH_EXPAND2(QM_FOR_EACH_EXPAND2(QM_FOR_EACH_EXPAND2(QM_FOR_EACH_EXPAND2(__VA_ARGS__))))
#define QM_FOR_EACH_EXPAND2(...) QM_FOR_EACH_EXPAND1(QM_FOR_EACH_EXPAND1(QM_FOR_EACH_EXPAND1(QM_FOR_EACH_EXPAND1(__VA_ARGS__))))
#define QM_FOR_EACH_EXPAND1(...) __VA_ARGS__

#define QM_FOR_EACH(macro, context, ...) \
    __VA_OPT__(QM_FOR_EACH_EXPAND(QM_FOR_EACH_STEP(macro, context, __VA_ARGS__)))
#define QM_FOR_EACH_STEP(macro, context, item, ...) \
    macro(context, item) __VA_OPT__(QM_FOR_EACH_AGAIN QM_FOR_EACH_PARENS(macro, context, __VA_ARGS__))
#define QM_FOR_EACH_AGAIN() QM_FOR_EACH_STEP

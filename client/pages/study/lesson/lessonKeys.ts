/** Local storage: every lesson's draft answers, as JSON {lesson id: {question index: option index}}. */
export const QUIZ_DRAFTS_KEY = 'study_quiz_rascunho_v1';
/** Local storage: the active study seconds of a lesson, under this prefix and the lesson id. */
export const ACTIVE_SECONDS_KEY_PREFIX = 'study_active_seconds_v1:';
/** Local storage: the reader's preferences {zoom, serif, sepia} as JSON. */
export const READING_KEY = 'estudo-leitura';

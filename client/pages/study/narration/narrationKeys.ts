/** Local storage: where listening stopped, under this prefix, "{user id}:{lesson id}:{operation id}". */
export const LESSON_AUDIO_KEY_PREFIX = 'qv:lesson-audio:';

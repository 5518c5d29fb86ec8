/** The idempotency key of a lesson request in flight, under this prefix, the user id, ":" and the track id. */
export const STUDY_GENERATION_KEY_PREFIX = 'study-generation:';

/**
 * Prefixes of the study keys that hold one account's data on the device: lesson audio, the tutor's
 * conversations, profile jobs, quiz drafts, study time, lesson requests in flight and the study page's
 * own records.
 */
export const STUDY_ACCOUNT_DATA_PREFIXES = [
  'qv:lesson-audio:',
  'qv:tutor:',
  'qv:profile-job:',
  'study_quiz_rascunho',
  'study_active_seconds',
  'estudo-',
  STUDY_GENERATION_KEY_PREFIX,
] as const;

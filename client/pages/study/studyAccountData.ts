/**
 * Prefixes of the study keys that hold one account's data on the device: lesson audio, the tutor's
 * conversations, profile jobs, quiz drafts, study time and the study page's own records.
 */
export const STUDY_ACCOUNT_DATA_PREFIXES = [
  'qv:lesson-audio:',
  'qv:tutor:',
  'qv:profile-job:',
  'study_quiz_rascunho',
  'study_active_seconds',
  'estudo-',
] as const;

import { EventKind } from '../../core/stream/eventKinds';

/** Stream kinds after which the study page reads itself again. */
export const StudyEvents = [EventKind.study];
